// Scatters a broken model's pieces in a fixed spiral pattern and sets each tumbling, without using
// up a draw of the device's random numbers.
#include "level/props/burst_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/visual.hpp"

namespace br {

void burst_pieces::bind(ClassBindings& b) {
    b.field("pieces", &burst_pieces::pieces);
    b.field("speed", &burst_pieces::speed);
    b.field("lift", &burst_pieces::lift);
    b.field("toward_view", &burst_pieces::toward_view);
}

// The broken model appears where the whole bottle (or crate) still stands until the end of the
// frame; pieces that joined the physics world now would start inside it and be flung away. They
// join in this model's first update, after that frame's physics step.
void burst_pieces::awake() {
    for (const ObjectRef& piece : pieces)
        if (Collider* c = piece ? piece->get<Collider>() : nullptr) c->set_enabled(false);
}

void burst_pieces::update() {
    if (!scattered_) scatter();
}

namespace {

constexpr float kMinSpin = 6.0f, kMaxSpin = 18.0f;  // radians per second: one to three turns

// The burst's own generator, seeded by where it happens: a replay breaks the same way, two
// bottles do not, and the device's random numbers that the game logic draws stay untouched.
std::mt19937 spin_generator(Vec3 at) {
    std::uint32_t seed = 0x9e3779b9u;
    for (int i = 0; i < 3; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &at[i], sizeof bits);
        seed = (seed ^ bits) * 0x01000193u;
    }
    return std::mt19937(seed);
}

// In [0, 1), the same on every standard library (the distributions are not).
float unit(std::mt19937& g) {
    return static_cast<float>(g() >> 8) / 16777216.0f;
}

// A spin about an axis drawn evenly over the sphere.
Vec3 random_spin(std::mt19937& g) {
    const float z = 2.0f * unit(g) - 1.0f, around = 6.2831853f * unit(g);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float rate = kMinSpin + (kMaxSpin - kMinSpin) * unit(g);
    return Vec3(r * std::cos(around), r * std::sin(around), z) * rate;
}

}  // namespace

// Level, toward the camera the break is seen through; none without one.
Vec3 burst_pieces::toward_camera() {
    const Camera* camera = live_camera(engine());
    if (!camera || toward_view <= 0.0f) return Vec3(0.0f);
    Vec3 d = camera->object().position() - object().position();
    d.y = 0.0f;
    return glm::length(d) > 0.0f ? glm::normalize(d) * toward_view : Vec3(0.0f);
}

void burst_pieces::scatter() {
    scattered_ = true;
    const Vec3 toward = toward_camera();
    constexpr float kGoldenAngle = 2.39996f;  // radians: spreads the pieces evenly round the circle
    std::mt19937 spins = spin_generator(object().position());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i]) continue;
        if (Collider* c = pieces[i]->get<Collider>()) c->set_enabled(true);
        RigidBody* body = pieces[i]->get<RigidBody>();
        if (!body) continue;
        const float a = kGoldenAngle * static_cast<float>(i);
        const float k = 0.6f + 0.4f * std::fmod(0.37f * static_cast<float>(i + 1), 1.0f);
        Vec3 outward = object().rotation() * Vec3(std::cos(a), 0.0f, std::sin(a));
        outward.y = 0.0f;
        if (glm::length(outward) > 0.0f) outward = glm::normalize(outward);
        body->set_velocity(outward * speed * k + toward + Vec3(0.0f, lift * (1.4f - k), 0.0f));
        body->set_angular_velocity(random_spin(spins));
    }
}

BR_REGISTER_CLASS(burst_pieces);

}  // namespace br
