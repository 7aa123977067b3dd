// Shader compilation and uniform setters.
#include "backend/gl/gl_program.hpp"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace br::render {

// GLSL wants the #version directive before anything else, so start() puts this header ahead of the
// defines and the body. GLES gives fragment shaders no default precision for float, and
// sampler2DShadow has none either, hence the two extra lines there.
std::string shader_header(bool gles) {
    if (gles) return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

namespace {

GLuint start_stage(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// The compiler's log of a stage that failed, or "" for one that compiled.
std::string stage_error(GLuint shader, const char* what) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return "";
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. At least one zeroed byte is kept, so log.data()
    // is a valid empty string when the driver has no log.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // The prefix keeps the result non-empty even without a log, and finish() takes a non-empty
    // string as failure.
    return std::string(what) + log.data();
}

}  // namespace

GlProgram::~GlProgram() {
    drop_stages();
    if (id_) glDeleteProgram(id_);
}

// A deleted shader lives on while attached to a program and goes with it. Zeroing vs_ is also what
// tells finish() that its work is done.
void GlProgram::drop_stages() {
    for (GLuint* stage : {&vs_, &fs_}) {
        if (*stage) glDeleteShader(*stage);
        *stage = 0;
    }
}

bool GlProgram::build(bool gles, const char* vertex_body, const char* fragment_body,
                      std::string& error, const std::string& defines) {
    start(gles, vertex_body, fragment_body, defines);
    return finish(error);
}

// Nothing here asks the driver anything: a browser's GPU process compiles while the page goes on,
// where a status asked at once waits for the compile.
void GlProgram::start(bool gles, const char* vertex_body, const char* fragment_body,
                      const std::string& defines) {
    // The body follows the defines directly, so the last define needs its own newline.
    const std::string header = shader_header(gles) + defines;
    vs_ = start_stage(GL_VERTEX_SHADER, header + vertex_body);
    fs_ = start_stage(GL_FRAGMENT_SHADER, header + fragment_body);
    id_ = glCreateProgram();
    glAttachShader(id_, vs_);
    glAttachShader(id_, fs_);
    glLinkProgram(id_);
}

bool GlProgram::finish(std::string& error) {
    if (!vs_) return id_ != 0;  // finished before
    error = stage_error(vs_, "vertex shader: ");
    if (error.empty()) error = stage_error(fs_, "fragment shader: ");
    drop_stages();
    GLint ok = 0;
    // After a stage error `ok` stays 0, so the failure path below runs and keeps the compiler's
    // log instead of the linker's.
    if (error.empty()) glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    if (error.empty()) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
    }
    glDeleteProgram(id_);
    // With id_ at 0 a repeated finish() still returns false, and the destructor has nothing left
    // to delete.
    id_ = 0;
    return false;
}

GLint GlProgram::uniform(const char* name) const {
    for (const auto& [key, location] : locations_) {
        if (key == name) return location;
    }
    const GLint location = glGetUniformLocation(id_, name);
    // A name the linker dropped is stored too, as -1, which glUniform calls silently ignore.
    locations_.emplace_back(name, location);
    return location;
}

// The setters write to the program in use, so use() has to come first.
void GlProgram::set(const char* name, const glm::vec2& v) const {
    glUniform2fv(uniform(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const glm::vec3& v) const {
    glUniform3fv(uniform(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const glm::vec4& v) const {
    glUniform4fv(uniform(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const glm::mat4& m) const {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace br::render
