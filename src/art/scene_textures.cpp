// Noise and sky textures for the 3D view.
#include "platform/gl/scene_textures.hpp"

#include <cmath>

#include "art/mesh_palette.hpp"
#include "platform/gl/gl_program.hpp"
#include "platform/gl/shaders.hpp"

namespace br::render {

namespace {

// Value noise with `cells` lattice cells across the tile, wrapping at the edges.
float tiled_noise(float x, float y, int cells, std::uint32_t seed) {
    const float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    const auto lattice = [&](int i, int j) {
        i = ((i % cells) + cells) % cells;
        j = ((j % cells) + cells) % cells;
        return palette::jitter(seed * 7919u + static_cast<std::uint32_t>(j * cells + i));
    };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * sx;
    const float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

std::vector<std::uint8_t> make_noise_rgba(int size) {
    std::vector<std::uint8_t> out(static_cast<size_t>(size) * size * 4);
    const int cells[4] = {4, 16, 64, 8};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size,
                        v = (static_cast<float>(y) + 0.5f) / size;
            for (int c = 0; c < 4; ++c) {
                const float n = tiled_noise(u, v, cells[c], static_cast<std::uint32_t>(c + 1));
                out[(static_cast<size_t>(y) * size + x) * 4 + c] =
                    static_cast<std::uint8_t>(n * 255.0f);
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> make_sand_rgba(int size) {
    const std::vector<std::uint8_t> noise = make_noise_rgba(size);
    std::vector<std::uint8_t> out(noise.size());
    const glm::vec3 dark(0.84f, 0.64f, 0.42f), light(0.97f, 0.81f, 0.57f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const size_t i = (static_cast<size_t>(y) * size + x) * 4;
            const glm::vec4 n =
                glm::vec4(noise[i], noise[i + 1], noise[i + 2], noise[i + 3]) / 255.0f;
            const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            // Whole numbers of ripples across the tile keep it seamless.
            const float ripple =
                std::sin(6.2831853f * (11.0f * u + 3.0f * v) + n.w * 5.0f) * 0.5f + 0.5f;
            const float mix = n.x * 0.45f + n.w * 0.25f + n.y * 0.18f + n.z * 0.12f;
            const glm::vec3 c = glm::mix(dark, light, mix) * (0.97f + 0.035f * ripple);
            for (int k = 0; k < 3; ++k)
                out[i + k] = static_cast<std::uint8_t>(std::fmin(c[k], 1.0f) * 255.0f);
            out[i + 3] = 255;
        }
    }
    return out;
}

GLuint upload_tiling_texture(const std::vector<std::uint8_t>& pixels, int size) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return tex;
}

GLuint bake_sky_cube(bool gles, int size, glm::vec3 sun_dir, glm::vec3 fog_color,
                     std::string& error) {
    GlProgram program;
    if (!program.build(gles, shaders::kSkyBakeVertex, shaders::kSkyBakeFragment, error)) return 0;
    GLuint cube = 0, fbo = 0, vao = 0;
    glGenTextures(1, &cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    for (int face = 0; face < 6; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA8, size,
                     size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glViewport(0, 0, size, size);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program.use();
    program.set("u_size", static_cast<float>(size));
    program.set("u_sun_dir", sun_dir);
    program.set("u_fog_color", fog_color);
    for (int face = 0; face < 6; ++face) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), cube, 0);
        program.set("u_face", face);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteVertexArrays(1, &vao);
    return cube;
}

}  // namespace br::render
