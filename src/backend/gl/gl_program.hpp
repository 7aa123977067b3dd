// Shader programs: one GLSL source for desktop GL 3.3 core and GLES 3.0, compiled and linked here.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/gl.hpp"

namespace br::render {

// The first lines every shader gets: "#version 330 core" or "#version 300 es" + precision.
std::string shader_header(bool gles);

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles both stages behind the header and `defines` (lines like "#define GROUND 1");
    // on failure `error` holds the compiler's log.
    bool build(bool gles, const char* vertex_body, const char* fragment_body, std::string& error,
               const std::string& defines = "");
    // build() in two halves: start() hands the sources to the driver, finish() asks how the
    // compile and link went (waiting for them if they are not done) and says what build() says.
    void start(bool gles, const char* vertex_body, const char* fragment_body,
               const std::string& defines = "");
    bool finish(std::string& error);
    void use() const { glUseProgram(id_); }
    // Locations are looked up once per name (names are string literals, compared by address).
    GLint uniform(const char* name) const;

    void set(const char* name, int v) const { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) const { glUniform1f(uniform(name), v); }
    void set(const char* name, const glm::vec2& v) const;
    void set(const char* name, const glm::vec3& v) const;
    void set(const char* name, const glm::vec4& v) const;
    void set(const char* name, const glm::mat4& m) const;

private:
    void drop_stages();

    GLuint id_ = 0;
    GLuint vs_ = 0, fs_ = 0;  // started, not finished
    mutable std::vector<std::pair<const char*, GLint>> locations_;
};

}  // namespace br::render
