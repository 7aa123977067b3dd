// Noise and sky textures for the 3D view.
#include "backend/gl/scene_textures.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/mesh_palette.hpp"
#include "backend/gl/gl_program.hpp"
#include "backend/gl/shaders.hpp"

namespace br::render {

namespace {

// One channel of tiling value noise, `cells` lattice cells across a square tile of `size` texels.
// The lattice values are hashed once and every column's (and row's) lattice cells and smoothed
// weight worked out once, so a texel costs four lookups and three blends. The arithmetic is the
// one the texture was first made with, so the texels come out the same to the bit.
class TiledNoise {
public:
    TiledNoise(int size, int cells, std::uint32_t seed)
        : cells_(cells), lattice_(static_cast<size_t>(cells) * cells) {
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i)
                lattice_[static_cast<size_t>(j * cells + i)] =
                    palette::jitter(seed * 7919u + static_cast<std::uint32_t>(j * cells + i));
        steps_.reserve(static_cast<size_t>(size));
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float f = u * static_cast<float>(cells);
            const int cell = static_cast<int>(std::floor(f));
            const float t = f - static_cast<float>(cell);
            steps_.push_back({wrap(cell), wrap(cell + 1), t * t * (3 - 2 * t)});
        }
    }

    // Row y as bytes, written to out[0], out[stride], out[2 * stride] ...
    void row(int y, std::uint8_t* out, int stride) const {
        const Step& r = steps_[static_cast<size_t>(y)];
        const float* a = &lattice_[static_cast<size_t>(r.lo * cells_)];
        const float* b = &lattice_[static_cast<size_t>(r.hi * cells_)];
        for (const Step& c : steps_) {
            const float top = a[c.lo] + (a[c.hi] - a[c.lo]) * c.weight;
            const float bottom = b[c.lo] + (b[c.hi] - b[c.lo]) * c.weight;
            *out = static_cast<std::uint8_t>((top + (bottom - top) * r.weight) * 255.0f);
            out += stride;
        }
    }

private:
    struct Step {
        int lo, hi;    // lattice cells on either side
        float weight;  // smoothed position between them
    };
    int wrap(int i) const { return ((i % cells_) + cells_) % cells_; }

    int cells_;
    std::vector<float> lattice_;
    std::vector<Step> steps_;  // per column; the tile is square, so per row too
};

// The four noise channels, 4, 16, 64 and 8 cells across.
struct NoiseChannels {
    explicit NoiseChannels(int size)
        : channels{TiledNoise(size, 4, 1), TiledNoise(size, 16, 2), TiledNoise(size, 64, 3),
                   TiledNoise(size, 8, 4)} {}
    void row(int y, std::uint8_t* rgba) const {
        for (int c = 0; c < 4; ++c) channels[c].row(y, rgba + c, 4);
    }
    TiledNoise channels[4];
};

}  // namespace

std::vector<std::uint8_t> make_noise_rgba(int size) {
    std::vector<std::uint8_t> out(static_cast<size_t>(size) * size * 4);
    const NoiseChannels noise(size);
    for (int y = 0; y < size; ++y) noise.row(y, &out[static_cast<size_t>(y) * size * 4]);
    return out;
}

// Row by row from one row of noise, so no second full-size image is held while it is made.
std::vector<std::uint8_t> make_sand_rgba(int size) {
    std::vector<std::uint8_t> out(static_cast<size_t>(size) * size * 4);
    std::vector<std::uint8_t> row(static_cast<size_t>(size) * 4);
    const NoiseChannels noise(size);
    const glm::vec3 dark(0.84f, 0.64f, 0.42f), light(0.97f, 0.81f, 0.57f);
    for (int y = 0; y < size; ++y) {
        noise.row(y, row.data());
        const float v = static_cast<float>(y) / static_cast<float>(size);
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* in = &row[static_cast<size_t>(x) * 4];
            const glm::vec4 n = glm::vec4(in[0], in[1], in[2], in[3]) / 255.0f;
            const float u = static_cast<float>(x) / static_cast<float>(size);
            // Whole numbers of ripples across the tile keep it seamless.
            const float ripple =
                std::sin(6.2831853f * (11.0f * u + 3.0f * v) + n.w * 5.0f) * 0.5f + 0.5f;
            const float mix = n.x * 0.45f + n.w * 0.25f + n.y * 0.18f + n.z * 0.12f;
            const glm::vec3 c = glm::mix(dark, light, mix) * (0.97f + 0.035f * ripple);
            std::uint8_t* px = &out[(static_cast<size_t>(y) * size + x) * 4];
            for (int k = 0; k < 3; ++k)
                px[k] = static_cast<std::uint8_t>(std::min(c[k], 1.0f) * 255.0f);
            px[3] = 255;
        }
    }
    return out;
}

int halve_rgba(std::vector<std::uint8_t>& rgba, int size) {
    const int half = std::max(size / 2, 1);
    const auto at = [&](int x, int y, int k) {
        return static_cast<unsigned>(
            rgba[(static_cast<size_t>(std::min(y, size - 1)) * size + std::min(x, size - 1)) * 4 +
                 static_cast<size_t>(k)]);
    };
    // Texel (x, y) of the half reads rows 2y and 2y + 1, never before where it is written.
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < half; ++x) {
            for (int k = 0; k < 4; ++k) {
                const unsigned top = (at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) + 1) >> 1;
                const unsigned bottom =
                    (at(2 * x, 2 * y + 1, k) + at(2 * x + 1, 2 * y + 1, k) + 1) >> 1;
                rgba[(static_cast<size_t>(y) * half + x) * 4 + static_cast<size_t>(k)] =
                    static_cast<std::uint8_t>((top + bottom + 1) >> 1);
            }
        }
    }
    rgba.resize(static_cast<size_t>(half) * half * 4);
    return half;
}

// The levels are made here rather than by the driver: a software driver would compile a blit
// program for it, which costs more time and memory than the averaging.
GLuint upload_tiling_texture(std::vector<std::uint8_t> rgba, int size) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        if (size == 1) break;
        size = halve_rgba(rgba, size);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return tex;
}

namespace {

GLuint make_sky_cube(int size, const std::vector<std::uint8_t>& faces) {
    const size_t face_bytes = static_cast<size_t>(size) * static_cast<size_t>(size) * 4;
    GLuint cube = 0;
    glGenTextures(1, &cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    for (int face = 0; face < 6; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA8, size,
                     size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     faces.data() + static_cast<size_t>(face) * face_bytes);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    return cube;
}

}  // namespace

// The faces are painted into scratch textures and read back, and the cube the view samples is
// made from the bytes. A texture GL has drawn into makes the software rasteriser finish
// everything queued each time a program that samples it is bound (it cannot tell when its last
// draw into it is done with), which stalled every frame at the sky. Painting and reading are two
// calls: a read waits for the painting and for all queued before it, which a caller that reads
// later, once the GPU is done, does not.
bool begin_sky_cube(bool gles, int size, glm::vec3 sun_dir, glm::vec3 fog_color, SkyBake& bake,
                    std::string& error) {
    GlProgram program;
    if (!program.build(gles, shaders::kSkyBakeVertex, shaders::kSkyBakeFragment, error))
        return false;
    bake.size = size;
    glGenTextures(6, bake.faces.data());
    glGenFramebuffers(1, &bake.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, bake.fbo);
    glGenVertexArrays(1, &bake.vao);
    glBindVertexArray(bake.vao);
    glViewport(0, 0, size, size);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program.use();
    program.set("u_size", static_cast<float>(size));
    program.set("u_sun_dir", sun_dir);
    program.set("u_fog_color", fog_color);
    for (int face = 0; face < 6; ++face) {
        glBindTexture(GL_TEXTURE_2D, bake.faces[static_cast<size_t>(face)]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               bake.faces[static_cast<size_t>(face)], 0);
        program.set("u_face", face);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

GLuint finish_sky_cube(SkyBake& bake) {
    if (!bake.fbo) return 0;
    const size_t face_bytes = static_cast<size_t>(bake.size) * static_cast<size_t>(bake.size) * 4;
    std::vector<std::uint8_t> faces(face_bytes * 6);
    glBindFramebuffer(GL_FRAMEBUFFER, bake.fbo);
    for (int face = 0; face < 6; ++face) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               bake.faces[static_cast<size_t>(face)], 0);
        glReadPixels(0, 0, bake.size, bake.size, GL_RGBA, GL_UNSIGNED_BYTE,
                     faces.data() + static_cast<size_t>(face) * face_bytes);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const int size = bake.size;
    drop_sky_bake(bake);
    return make_sky_cube(size, faces);
}

void drop_sky_bake(SkyBake& bake) {
    if (bake.fbo) glDeleteFramebuffers(1, &bake.fbo);
    if (bake.vao) glDeleteVertexArrays(1, &bake.vao);
    if (bake.faces[0]) glDeleteTextures(6, bake.faces.data());
    bake = SkyBake{};
}

GLuint bake_sky_cube(bool gles, int size, glm::vec3 sun_dir, glm::vec3 fog_color,
                     std::string& error) {
    SkyBake bake;
    if (!begin_sky_cube(gles, size, sun_dir, fog_color, bake, error)) return 0;
    return finish_sky_cube(bake);
}

}  // namespace br::render
