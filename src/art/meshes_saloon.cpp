// The saloon: a false-front wild-west building used as a backdrop, its sign in block letters.
// Origin at the bottom centre of the front wall; the porch stands in front of it (towards -z).
#include <cmath>
#include <string>
#include <vector>

#include "art/mesh_catalog.hpp"
#include "art/mesh_palette.hpp"

namespace br::render {

using namespace palette;

namespace {

// A stroke of a block letter on a 3 x 5 grid: a one-cell bar between two cell centres.
struct Stroke {
    float x0, y0, x1, y1;
};

std::vector<Stroke> letter_strokes(char c) {
    switch (c) {
        case 'S':
            return {{0.5f, 4.5f, 2.5f, 4.5f},
                    {0.5f, 2.5f, 0.5f, 4.5f},
                    {0.5f, 2.5f, 2.5f, 2.5f},
                    {2.5f, 0.5f, 2.5f, 2.5f},
                    {0.5f, 0.5f, 2.5f, 0.5f}};
        case 'A':
            return {{0.5f, 0.5f, 0.5f, 4.5f},
                    {2.5f, 0.5f, 2.5f, 4.5f},
                    {0.5f, 4.5f, 2.5f, 4.5f},
                    {0.5f, 2.5f, 2.5f, 2.5f}};
        case 'L':
            return {{0.5f, 0.5f, 0.5f, 4.5f}, {0.5f, 0.5f, 2.5f, 0.5f}};
        case 'O':
            return {{0.5f, 0.5f, 0.5f, 4.5f},
                    {2.5f, 0.5f, 2.5f, 4.5f},
                    {0.5f, 4.5f, 2.5f, 4.5f},
                    {0.5f, 0.5f, 2.5f, 0.5f}};
        case 'N':
            return {{0.5f, 0.5f, 0.5f, 4.5f}, {2.5f, 0.5f, 2.5f, 4.5f}, {0.7f, 4.2f, 2.3f, 0.8f}};
        default:
            return {};
    }
}

// Block letters standing on the xy plane at z, `cell` metres per grid unit, centred on x = 0.
void block_text(MeshBuilder& b, const std::string& text, glm::vec3 origin, float cell, float z) {
    const float advance = 4.0f * cell;
    const float width = advance * static_cast<float>(text.size()) - cell;
    for (size_t i = 0; i < text.size(); ++i) {
        const float x0 = origin.x - width * 0.5f + advance * static_cast<float>(i);
        for (const Stroke& s : letter_strokes(text[i])) {
            const glm::vec2 a(x0 + s.x0 * cell, origin.y + s.y0 * cell);
            const glm::vec2 c(x0 + s.x1 * cell, origin.y + s.y1 * cell);
            const glm::vec2 mid = (a + c) * 0.5f;
            const float length = glm::length(c - a) + cell;
            const float angle = glm::degrees(std::atan2(c.y - a.y, c.x - a.x));
            tilted_box(b, {mid.x, mid.y, z}, {length, cell, cell * 0.6f}, angle, {0, 0, 1});
        }
    }
}

void saloon_walls(MeshBuilder& b) {
    // Building body behind the front, then the taller false front of vertical boards.
    wood(b, kWoodDark);
    b.box({0.0f, 2.2f, 3.0f}, {8.0f, 4.4f, 6.0f});
    for (int i = 0; i < 32; ++i) {
        wood(b, plank_shade(kWoodRed, static_cast<std::uint32_t>(i) * 5 + 2, 0.1f));
        const float x = -4.0f + 0.25f * (static_cast<float>(i) + 0.5f);
        b.box({x, 3.1f, -0.05f}, {0.24f, 6.2f, 0.1f});
    }
    // A cornice along the top: a deep cream beam over a darker moulding.
    wood(b, kCream);
    b.box({0.0f, 6.3f, -0.16f}, {8.4f, 0.22f, 0.32f});
    wood(b, kWoodDark);
    b.box({0.0f, 6.14f, -0.12f}, {8.2f, 0.1f, 0.2f});
    wood(b, kCream);
    for (int i = 0; i < 9; ++i)
        b.box({-4.0f + static_cast<float>(i), 6.05f, -0.14f}, {0.12f, 0.18f, 0.16f});
    b.box({-4.05f, 3.1f, -0.12f}, {0.2f, 6.2f, 0.2f});
    b.box({4.05f, 3.1f, -0.12f}, {0.2f, 6.2f, 0.2f});
    // The sign board.
    wood(b, {0.3f, 0.18f, 0.11f, 1.0f});
    b.box({0.0f, 5.0f, -0.18f}, {5.6f, 1.3f, 0.12f});
    wood(b, kCream);
    b.box({0.0f, 5.0f, -0.2f}, {5.8f, 1.45f, 0.06f});
    b.paint = Paint{{1.0f, 0.84f, 0.4f, 1.0f}, Material::Matte, 0.4f, 1.0f};
    block_text(b, "SALOON", {0.0f, 4.58f, 0.0f}, 0.17f, -0.3f);
}

void saloon_openings(MeshBuilder& b) {
    // Dark doorway with swinging half doors, and two windows each side of it.
    matte(b, {0.09f, 0.06f, 0.05f, 1.0f});
    b.box({0.0f, 1.45f, -0.11f}, {1.5f, 2.3f, 0.04f});
    wood(b, kWoodLight);
    for (float x : {-0.37f, 0.37f}) b.box({x, 1.35f, -0.22f}, {0.68f, 1.0f, 0.05f});
    for (float x : {-2.6f, 2.6f}) {
        b.paint = Paint{{0.36f, 0.5f, 0.6f, 1.0f}, Material::Metal, 0.9f, 1.0f};
        b.box({x, 1.75f, -0.11f}, {1.3f, 1.3f, 0.04f});
        b.box({x * 0.55f, 3.9f, -0.11f}, {0.9f, 1.0f, 0.04f});
        wood(b, kCream);
        b.box({x, 1.75f, -0.16f}, {1.42f, 0.1f, 0.08f});
        b.box({x, 1.75f, -0.16f}, {0.08f, 1.42f, 0.08f});
        b.box({x, 1.05f, -0.2f}, {1.6f, 0.1f, 0.16f});
        b.box({x * 0.55f, 3.9f, -0.16f}, {0.08f, 1.1f, 0.08f});
        b.box({x * 0.55f, 3.35f, -0.2f}, {1.1f, 0.1f, 0.16f});
    }
}

void saloon_porch(MeshBuilder& b) {
    for (int i = 0; i < 12; ++i) {
        wood(b, plank_shade(kWood, static_cast<std::uint32_t>(i) + 90));
        const float z = -2.0f + 0.165f * (static_cast<float>(i) + 0.5f);
        b.box({0.0f, 0.28f, z}, {8.4f, 0.05f, 0.155f});
    }
    wood(b, kWoodDark);
    b.box({0.0f, 0.13f, -1.0f}, {8.3f, 0.26f, 1.95f});
    wood(b, kWood);
    for (int i = 0; i < 5; ++i) {
        const float x = -4.0f + 2.0f * static_cast<float>(i);
        b.box({x, 1.55f, -1.9f}, {0.14f, 2.5f, 0.14f});
    }
    wood(b, kWoodRed);
    tilted_box(b, {0.0f, 2.95f, -1.05f}, {8.5f, 0.08f, 2.2f}, -10.0f, {1, 0, 0});
    wood(b, kCream);
    for (float side : {-1.0f, 1.0f}) b.box({side * 3.0f, 1.15f, -1.9f}, {1.9f, 0.07f, 0.06f});
}

}  // namespace

MeshData make_saloon() {
    MeshBuilder b;
    saloon_walls(b);
    saloon_openings(b);
    saloon_porch(b);
    return b.finish();
}

}  // namespace br::render
