// The 3D view's tiling textures: seamless edges, the noise channels' scales, mip levels.
#include "backend/gl/scene_textures.hpp"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include <gtest/gtest.h>

#include "window_fixture.hpp"

namespace br::render {
namespace {

int texel(const std::vector<std::uint8_t>& rgba, int size, int x, int y, int c) {
    return rgba[(static_cast<size_t>(y) * size + x) * 4 + static_cast<size_t>(c)];
}

struct Steps {
    int largest_inside = 0;  // the biggest change between neighbours within the tile
    int across_edge = 0;     // the biggest change from the last column (row) to the first
    double mean = 0;         // mean change between neighbours
};

// Changes between horizontal neighbours of channel c, or vertical ones when `rows`.
Steps steps(const std::vector<std::uint8_t>& rgba, int size, int c, bool rows) {
    Steps s;
    long sum = 0;
    for (int a = 0; a < size; ++a) {
        for (int b = 0; b < size; ++b) {
            const int next = (b + 1) % size;
            const int d =
                rows ? std::abs(texel(rgba, size, a, b, c) - texel(rgba, size, a, next, c))
                     : std::abs(texel(rgba, size, b, a, c) - texel(rgba, size, next, a, c));
            if (next == 0) {
                s.across_edge = std::max(s.across_edge, d);
            } else {
                s.largest_inside = std::max(s.largest_inside, d);
                sum += d;
            }
        }
    }
    s.mean = static_cast<double>(sum) / (static_cast<double>(size) * (size - 1));
    return s;
}

TEST(SceneTextures, NoiseAndSandTileWithoutASeam) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> rgba;
        int size, channels;
    } cases[] = {{"noise 64", make_noise_rgba(64), 64, 4},
                 {"noise 256", make_noise_rgba(256), 256, 4},
                 {"sand 128", make_sand_rgba(128), 128, 3}};
    for (const auto& t : cases) {
        ASSERT_EQ(t.rgba.size(), static_cast<size_t>(t.size) * t.size * 4) << t.name;
        for (int c = 0; c < t.channels; ++c) {
            for (bool rows : {false, true}) {
                const Steps s = steps(t.rgba, t.size, c, rows);
                EXPECT_GT(s.largest_inside, 0) << t.name << " channel " << c << " is flat";
                EXPECT_LE(s.across_edge, s.largest_inside)
                    << t.name << " channel " << c << (rows ? " rows" : " columns") << " has a seam";
            }
        }
    }
}

// The shaders read grain from the 64-cell channel and broad blotches from the 4-cell one: finer
// lattices change faster from texel to texel.
TEST(SceneTextures, NoiseChannelsAreFourScalesFromBroadToFine) {
    const std::vector<std::uint8_t> noise = make_noise_rgba(256);
    const int broad_to_fine[4] = {0, 3, 1, 2};  // 4, 8, 16 and 64 cells across
    double previous = 0;
    for (int c : broad_to_fine) {
        const double mean = steps(noise, 256, c, false).mean;
        EXPECT_GT(mean, previous * 1.5) << "channel " << c;
        previous = mean;
    }
    EXPECT_EQ(make_noise_rgba(256), noise) << "the same size must give the same texture";
}

TEST(SceneTextures, HalvingAveragesBlocksWithTheDriversRounding) {
    const struct {
        int size;
        std::vector<std::uint8_t> gray;  // one value per texel, copied to all four channels
        int half;
        std::vector<std::uint8_t> want;
    } cases[] = {
        // Pairs are rounded up before the pair of pairs: 0,1 / 0,0 gives 1, not the plain mean 0.
        {2, {0, 1, 0, 0}, 1, {1}},
        {2, {255, 255, 255, 255}, 1, {255}},
        {2, {10, 20, 30, 41}, 1, {26}},
        // Later rows are read after earlier texels of the half were written over.
        {4,
         {0, 2, 100, 102, 4, 6, 104, 106, 200, 202, 50, 52, 204, 206, 54, 56},
         2,
         {3, 103, 203, 53}},
        {1, {77}, 1, {77}},
        // An odd size drops its last row and column, as GL's level sizes do.
        {3, {0, 0, 9, 0, 0, 9, 9, 9, 9}, 1, {0}},
    };
    for (const auto& t : cases) {
        std::vector<std::uint8_t> rgba;
        for (std::uint8_t v : t.gray) rgba.insert(rgba.end(), {v, v, v, v});
        const int half = halve_rgba(rgba, t.size);
        ASSERT_EQ(half, t.half) << "size " << t.size;
        ASSERT_EQ(rgba.size(), t.want.size() * 4) << "size " << t.size;
        for (size_t i = 0; i < t.want.size(); ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(rgba[i * 4 + static_cast<size_t>(k)], t.want[i])
                    << "size " << t.size << " texel " << i << " channel " << k;
    }
}

using SceneTextureUpload = test::WindowTest;

// Every level is there and is the halving of the one above it, down to one texel.
TEST_F(SceneTextureUpload, EveryMipLevelIsTheHalfOfTheLevelAbove) {
    if (window_->gles()) GTEST_SKIP() << "GLES cannot read a texture back";
    const int size = 64;
    std::vector<std::uint8_t> expected = make_sand_rgba(size);
    const GLuint tex = upload_tiling_texture(expected, size);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    int level = 0;
    for (int s = size;; ++level) {
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        ASSERT_EQ(width, s) << "level " << level;
        std::vector<std::uint8_t> got(expected.size());
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, got.data());
        EXPECT_EQ(got, expected) << "level " << level;
        if (s == 1) break;
        s = halve_rgba(expected, s);
    }
    EXPECT_EQ(level, 6);
    glDeleteTextures(1, &tex);
}

// The baked cube's faces are the GL layout's, each the right way up: straight down and the lower
// rows of the side faces are haze, the upper rows of the side faces sky. A face swapped or read
// back upside down fails here.
TEST_F(SceneTextureUpload, TheSkyCubesFacesLookWhereTheirDirectionsDo) {
    if (window_->gles()) GTEST_SKIP() << "GLES cannot read a texture back";
    const int size = 32;
    const glm::vec3 fog(0.8f, 0.7f, 0.6f);
    std::string error;
    const GLuint cube =
        bake_sky_cube(false, size, glm::normalize(glm::vec3(0.3f, 0.5f, 0.8f)), fog, error);
    ASSERT_NE(cube, 0u) << error;
    const glm::ivec3 haze = glm::ivec3(glm::round(fog * 255.0f));
    const auto rgb = [&](const std::vector<std::uint8_t>& face, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4;
        return glm::ivec3(face[i], face[i + 1], face[i + 2]);
    };
    const auto off_haze = [&](glm::ivec3 c) {  // the largest channel difference from the haze
        const glm::ivec3 d = glm::abs(c - haze);
        return std::max({d.x, d.y, d.z});
    };
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int f = 0; f < 6; ++f) {
        std::vector<std::uint8_t> face(static_cast<size_t>(size) * size * 4);
        glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(f), 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, face.data());
        if (f == 3) {  // -Y, under the horizon
            for (int y = 0; y < size; y += 7)
                for (int x = 0; x < size; x += 5)
                    EXPECT_LE(off_haze(rgb(face, x, y)), 1) << x << "," << y;
        } else if (f != 2) {  // the sides: row 0 looks up
            EXPECT_LE(off_haze(rgb(face, size / 2, size - 1)), 1) << "face " << f;
            const glm::ivec3 up = rgb(face, size / 2, 0);
            EXPECT_GT(off_haze(up), 40) << "face " << f;
            EXPECT_GE(up.z, up.x - 10) << "face " << f << ": no sky at the top";
        }
    }
    glDeleteTextures(1, &cube);
}

}  // namespace
}  // namespace br::render
