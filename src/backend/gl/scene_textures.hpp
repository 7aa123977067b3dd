// Textures the 3D view makes at start: a tiling noise for sand and wood, the sky cube map.
// Declared for the back end, made by the game's art (src/art/scene_textures.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/gl.hpp"

namespace br::render {

// size x size RGBA: four tileable value noises, 4, 16, 64 and 8 cells across.
std::vector<std::uint8_t> make_noise_rgba(int size);
// size x size RGBA sand colours, tiling: blotches, grains and wind ripples.
std::vector<std::uint8_t> make_sand_rgba(int size);
// Halves a size x size RGBA image in place, each texel the mean of a 2x2 block (rounded the way
// the software driver rounds its own mip levels); returns the new size (at least 1).
int halve_rgba(std::vector<std::uint8_t>& rgba, int size);
// A tiling RGBA8 texture with every mip level, made from `rgba` (which it uses up).
GLuint upload_tiling_texture(std::vector<std::uint8_t> rgba, int size);
// Paints the sky into a cube map of `size`^2 faces; 0 and `error` set on failure.
GLuint bake_sky_cube(bool gles, int size, glm::vec3 sun_dir, glm::vec3 fog_color,
                     std::string& error);
// The same in two calls: the faces painted, then, once the GPU has drawn them (reading them at
// once waits for that), read into the cube map (0 if nothing was painted). drop_sky_bake lets an
// unfinished one go.
struct SkyBake {
    GLuint fbo = 0, vao = 0;
    std::array<GLuint, 6> faces{};
    int size = 0;
};
bool begin_sky_cube(bool gles, int size, glm::vec3 sun_dir, glm::vec3 fog_color, SkyBake& bake,
                    std::string& error);
GLuint finish_sky_cube(SkyBake& bake);
void drop_sky_bake(SkyBake& bake);

}  // namespace br::render
