// The desktop icons: the CPU drawing of UI shapes that makes them (coverage, rotation, borders,
// gradients, blending), and the icon files the build wrote.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>

#include <stb_image.h>

#include "art/shape_raster.hpp"

namespace br::render {
namespace {

using Pixel = std::array<int, 4>;

// Pixels lie row by row, four bytes each in R, G, B, A order: in a 32-wide image (16, 8) starts at
// byte (8 * 32 + 16) * 4 = 1088. The caller keeps x and y inside the image.
Pixel at(const RgbaImage& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

// Later shapes in the list are painted over earlier ones. The check is an EXPECT because gtest's
// ASSERT macros need a function returning void.
RgbaImage draw(const std::vector<Shape>& shapes, int size = 32) {
    UiBatch batch(nullptr);
    for (const Shape& s : shapes) batch.add(s);
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(rasterize(batch, size, size, image, error)) << error;
    return image;
}

// Both gradient ends get the same colour, so the box is flat until a test changes fill1; fields
// not set here keep Shape's defaults.
Shape box(glm::vec2 center, glm::vec2 size, glm::vec4 color) {
    Shape s;
    s.center = center;
    s.size = size;
    s.fill0 = s.fill1 = color;
    return s;
}

const glm::vec4 kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1);

TEST(ShapeRaster, DrawsEachShapeWhereTheRendererWould) {
    // Unturned, this box spans x 4..28 and y 12..20; turned, x 12..20 and y 4..28. The probes at
    // (16, 6) and (5, 16) would swap colours if the rotation were lost.
    Shape rotated = box({16, 16}, {24, 8}, kRed);
    rotated.rotation_deg = 90;
    // The box spans 4..28, so a 4 px border inside the edge covers 4..8 and 24..28, where (6, 16)
    // and (16, 25) land.
    Shape bordered = box({16, 16}, {24, 24}, kRed);
    bordered.border = 4;
    bordered.line = kBlue;
    // The clear probes (16, 30) and (2, 2) lie within the star's 1..31 box, so a plain filled box
    // would fail them.
    Shape star = box({16, 16}, {30, 30}, kRed);
    star.kind = ShapeKind::Star;
    star.param = 0.5f;
    Shape triangle = box({16, 16}, {28, 28}, kRed);
    triangle.kind = ShapeKind::Triangle;
    // A radius of half the side turns the box into a circle: the middle of pixel (4, 4) is about
    // 16.3 px from the centre, beyond the 14 px radius.
    Shape disc = box({16, 16}, {28, 28}, kRed);
    disc.radius = 14;
    struct Probe {
        int x, y;
        Pixel expect;
    };
    struct Case {
        const char* what;
        Shape shape;
        std::vector<Probe> probes;
    };
    // Probes are compared exactly, so they have to stay clear of the soft edges. A clear pixel
    // must have zero colour as well as zero alpha.
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0};
    const Case cases[] = {
        {"box: inside and outside",
         box({16, 16}, {20, 10}, kRed),
         {{16, 16, red}, {7, 12, red}, {16, 8, clear}, {3, 16, clear}}},
        {"a quarter turn stands a wide box up",
         rotated,
         {{16, 6, red}, {16, 26, red}, {5, 16, clear}, {27, 16, clear}}},
        {"border inside the edge, fill within",
         bordered,
         {{16, 16, red}, {6, 16, blue}, {16, 25, blue}, {2, 16, clear}}},
        {"star: centre and tip filled, between tips empty",
         star,
         {{16, 16, red}, {16, 5, red}, {16, 30, clear}, {2, 2, clear}}},
        {"triangle: apex up, base down",
         triangle,
         {{16, 6, red}, {6, 27, red}, {25, 27, red}, {4, 6, clear}, {28, 6, clear}}},
        {"round corners leave the corners empty",
         disc,
         {{16, 16, red}, {16, 3, red}, {4, 4, clear}, {28, 28, clear}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RgbaImage image = draw({c.shape});
        for (const Probe& p : c.probes) {
            EXPECT_EQ(at(image, p.x, p.y), p.expect) << "at " << p.x << "," << p.y;
        }
    }
}

TEST(ShapeRaster, EdgesAreAntiAliased) {
    // A box edge half-way across a pixel column covers it about half.
    const RgbaImage image = draw({box({16, 16}, {21, 20}, kRed)});
    // A 21 px box centred on 16 ends at x = 26.5, the middle of column 26. The bounds allow for
    // softening but reject a hard edge of 0 or 255.
    const int edge_alpha = at(image, 26, 16)[3];
    EXPECT_GT(edge_alpha, 60);
    EXPECT_LT(edge_alpha, 200);
}

TEST(ShapeRaster, GradientsRunTopToBottomAndCentreToEdge) {
    // The box fills the picture, so the middle of row 1 is 1.5 / 32 of the way down and still
    // about 243 red; row 16 is just past half-way, about 124.
    Shape vertical = box({16, 16}, {32, 32}, kRed);
    vertical.fill1 = kBlue;
    const RgbaImage v = draw({vertical});
    EXPECT_GT(at(v, 16, 1)[0], 230);
    EXPECT_GT(at(v, 16, 30)[2], 230);
    EXPECT_NEAR(at(v, 16, 16)[0], 128, 12);

    // The copy keeps red as fill0, now at the centre, and blue as fill1 at the edge. (16, 1) is
    // 14.5 px out, short of the edge, hence the looser bound.
    Shape radial = vertical;
    radial.gradient = Gradient::Radial;
    const RgbaImage r = draw({radial});
    EXPECT_GT(at(r, 16, 16)[0], 230);
    EXPECT_GT(at(r, 16, 1)[2], 200);
}

TEST(ShapeRaster, BlendsLikeTheRendererAndKeepsStraightColours) {
    const RgbaImage over =
        draw({box({16, 16}, {32, 32}, kBlack), box({16, 16}, {32, 32}, glm::vec4(1, 1, 1, 0.5f))});
    const Pixel grey = at(over, 16, 16);
    // Half white over black gives 0.5 * 255, about 128, while alpha adds up to 0.5 + 1 * (1 - 0.5)
    // = 1.
    EXPECT_NEAR(grey[0], 128, 2);
    EXPECT_EQ(grey[3], 255);

    // Alone on the transparent picture, a half-clear colour keeps its colour and its alpha.
    const RgbaImage alone = draw({box({16, 16}, {32, 32}, glm::vec4(0.2f, 0.8f, 0.4f, 0.5f))});
    const Pixel p = at(alone, 16, 16);
    // Straight colour is 0.2 * 255 = 51; a value still multiplied by its alpha would be about 26.
    EXPECT_NEAR(p[0], 51, 2);
    EXPECT_NEAR(p[1], 204, 2);
    EXPECT_NEAR(p[3], 128, 2);
}

TEST(ShapeRaster, RefusesWhatOnlyTheGlRendererCanDraw) {
    for (ShapeKind kind : {ShapeKind::Glyph, ShapeKind::Backdrop}) {
        UiBatch batch(nullptr);
        // A drawable box goes first, so the refused shape has index 1 and the message must count
        // from zero.
        batch.add(box({16, 16}, {8, 8}, kRed));
        Shape s = box({16, 16}, {8, 8}, kRed);
        s.kind = kind;
        batch.add(s);
        RgbaImage image;
        std::string error;
        EXPECT_FALSE(rasterize(batch, 32, 32, image, error));
        EXPECT_THAT(error, ::testing::HasSubstr("shape 1"));
    }
}

TEST(DesktopIcons, EverySizeIsASquarePictureOnAClearBackground) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const std::string path =
            std::string(BR_ICON_DIR) + "/bottle-range-" + std::to_string(size) + ".png";
        int w = 0, h = 0, channels = 0;
        // The last argument makes stb deliver four channels whatever the file holds, while
        // `channels` reports the file's own count; the check on it below shows that the file
        // itself stores alpha.
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(data, nullptr) << path;
        RgbaImage image{w, h,
                        std::vector<std::uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
        stbi_image_free(data);
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        EXPECT_EQ(channels, 4);
        // Rounded corners stay see-through; the middle is solid and more than one colour.
        for (const auto& [x, y] :
             {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(at(image, x, y)[3], 0) << x << "," << y;
        EXPECT_EQ(at(image, size / 2, size / 2)[3], 255);
        std::set<Pixel> colours;
        // Only the middle half is sampled: 8x8 pixels at size 16, 32x32 at size 64, which is why
        // small icons need fewer colours.
        for (int y = size / 4; y < size * 3 / 4; ++y)
            for (int x = size / 4; x < size * 3 / 4; ++x) colours.insert(at(image, x, y));
        EXPECT_GT(colours.size(), size >= 64 ? 50u : 8u);
    }
}

}  // namespace
}  // namespace br::render
