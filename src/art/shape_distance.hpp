// The UI shader's signed distances and smoothstep on the CPU, for the pictures drawn without GL.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace br::render::cpu {

inline float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

inline float sd_box(glm::vec2 p, glm::vec2 b, float r) {
    r = std::min(r, std::min(b.x, b.y));
    const glm::vec2 q = glm::abs(p) - b + r;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

inline float sd_star(glm::vec2 p, float r, float inner) {
    const float k = 0.6283185f;  // pi / 5
    p.y = -p.y;                  // y grows downwards in the UI; the star points up
    const float a = std::atan2(p.x, p.y);
    const float seg = a + k - 2.0f * k * std::floor((a + k) / (2.0f * k)) - k;
    const glm::vec2 q = glm::length(p) * glm::vec2(std::abs(std::sin(seg)), std::cos(seg));
    const glm::vec2 tip(0.0f, r);
    const glm::vec2 valley = glm::vec2(std::sin(k), std::cos(k)) * r * inner;
    const glm::vec2 e = valley - tip, w = q - tip;
    const float h = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    const float d = glm::length(w - e * h);
    return e.x * w.y - e.y * w.x < 0.0f ? -d : d;
}

inline float sign(float x) {
    return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
}

inline float sd_triangle(glm::vec2 p, glm::vec2 half) {
    // Isosceles, apex at the top of the box, base at the bottom (y down).
    const glm::vec2 q(half.x, 2.0f * half.y);
    p.y += half.y;
    p.x = std::abs(p.x);
    const glm::vec2 a = p - q * std::clamp(glm::dot(p, q) / glm::dot(q, q), 0.0f, 1.0f);
    const glm::vec2 b = p - q * glm::vec2(std::clamp(p.x / q.x, 0.0f, 1.0f), 1.0f);
    const float s = -sign(q.y);
    const glm::vec2 d = glm::min(glm::vec2(glm::dot(a, a), s * (p.x * q.y - p.y * q.x)),
                                 glm::vec2(glm::dot(b, b), s * (p.y - q.y)));
    return -std::sqrt(d.x) * sign(d.y);
}

}  // namespace br::render::cpu
