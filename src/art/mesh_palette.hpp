// Shared colours and small helpers for the mesh builders: wood tones, metals, jitter.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "art/mesh_builder.hpp"

namespace br::render::palette {

inline const glm::vec4 kWoodLight{0.86f, 0.63f, 0.38f, 1.0f};
inline const glm::vec4 kWood{0.72f, 0.47f, 0.26f, 1.0f};
inline const glm::vec4 kWoodDark{0.47f, 0.29f, 0.15f, 1.0f};
inline const glm::vec4 kWoodRed{0.66f, 0.33f, 0.2f, 1.0f};
inline const glm::vec4 kIron{0.26f, 0.26f, 0.29f, 1.0f};
inline const glm::vec4 kSteel{0.62f, 0.64f, 0.68f, 1.0f};
inline const glm::vec4 kBrass{0.88f, 0.68f, 0.3f, 1.0f};
inline const glm::vec4 kCream{0.95f, 0.88f, 0.72f, 1.0f};
inline const glm::vec4 kBlack{0.12f, 0.12f, 0.13f, 1.0f};
inline const glm::vec4 kRed{0.82f, 0.18f, 0.14f, 1.0f};

// A repeatable pseudo-random number in [0, 1) for index i (plank shades, rock bumps).
inline float jitter(std::uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352dU;
    i ^= i >> 15;
    i *= 0x846ca68bU;
    i ^= i >> 16;
    return static_cast<float>(i & 0xffffffU) / 16777216.0f;
}

// A wood colour varied per plank.
inline glm::vec4 plank_shade(const glm::vec4& base, std::uint32_t i, float amount = 0.12f) {
    const float k = 1.0f + (jitter(i) - 0.5f) * 2.0f * amount;
    return glm::vec4(glm::vec3(base) * k, base.w);
}

inline void wood(MeshBuilder& b, const glm::vec4& color, float gloss = 0.15f) {
    b.paint = Paint{color, Material::Wood, gloss, 1.0f};
}
inline void metal(MeshBuilder& b, const glm::vec4& color, float gloss = 0.7f) {
    b.paint = Paint{color, Material::Metal, gloss, 1.0f};
}
inline void matte(MeshBuilder& b, const glm::vec4& color, float gloss = 0.1f) {
    b.paint = Paint{color, Material::Matte, gloss, 1.0f};
}

inline glm::mat4 translate(glm::vec3 t) {
    return glm::translate(glm::mat4(1.0f), t);
}
inline glm::mat4 rotate_deg(float degrees, glm::vec3 axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}
inline glm::mat4 scale(glm::vec3 s) {
    return glm::scale(glm::mat4(1.0f), s);
}

// A box rotated about `axis` through its own centre.
inline void tilted_box(MeshBuilder& b, glm::vec3 center, glm::vec3 size, float degrees,
                       glm::vec3 axis) {
    b.push(translate(center) * rotate_deg(degrees, axis));
    b.box(glm::vec3(0.0f), size);
    b.pop();
}

// A cylinder lying along the z axis, starting at `start`.
inline void z_cylinder(MeshBuilder& b, glm::vec3 start, float radius, float length, int segments) {
    b.push(translate(start) * rotate_deg(90.0f, {1, 0, 0}));
    b.cylinder(glm::vec3(0.0f), radius, length, segments);
    b.pop();
}

// A cylinder lying along the x axis, centred on `center` (wheels, axles).
inline void x_cylinder(MeshBuilder& b, glm::vec3 center, float radius, float length, int segments) {
    b.push(translate(center) * rotate_deg(90.0f, {0, 0, 1}));
    b.cylinder(glm::vec3(0.0f, -length * 0.5f, 0.0f), radius, length, segments);
    b.pop();
}

}  // namespace br::render::palette
