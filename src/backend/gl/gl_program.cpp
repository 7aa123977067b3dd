// Shader compilation and uniform setters.
#include "backend/gl/gl_program.hpp"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace br::render {

std::string shader_header(bool gles) {
    if (gles) return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

namespace {

GLuint compile_stage(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(bool gles, const char* vertex_body, const char* fragment_body,
                      std::string& error, const std::string& defines) {
    const std::string header = shader_header(gles) + defines;
    GLuint vs = compile_stage(GL_VERTEX_SHADER, header + vertex_body, error);
    if (!vs) return false;
    GLuint fs = compile_stage(GL_FRAGMENT_SHADER, header + fragment_body, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
}

GLint GlProgram::uniform(const char* name) const {
    for (const auto& [key, location] : locations_) {
        if (key == name) return location;
    }
    const GLint location = glGetUniformLocation(id_, name);
    locations_.emplace_back(name, location);
    return location;
}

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
