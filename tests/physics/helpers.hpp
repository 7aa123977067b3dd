// Small builders shared by the physics world tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "servers/physics/world.hpp"

namespace br::physics::test {

inline ColliderDesc box_collider(glm::vec3 half, std::uintptr_t user = 0) {
    ColliderDesc collider;
    collider.shape = Shape::Box;
    collider.half_extents = half;
    collider.user = user;
    return collider;
}

inline ColliderDesc sphere_collider(float radius) {
    ColliderDesc collider;
    collider.shape = Shape::Sphere;
    collider.radius = radius;
    return collider;
}

inline BodyDesc body(ColliderDesc collider, glm::vec3 position, float mass = 0.0f) {
    BodyDesc desc;
    desc.colliders.push_back(collider);
    desc.position = position;
    desc.mass = mass;
    return desc;
}

// A 20 x 1 x 20 static slab whose top face is at y = 0.
inline BodyDesc ground() {
    return body(box_collider({10.0f, 0.5f, 10.0f}), {0.0f, -0.5f, 0.0f});
}

// Runs the world for `seconds` of game time in 60 Hz frames.
inline void run(World& world, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        world.advance(1.0f / 60.0f);
    }
}

// Names a parameterised case after the `name` field of its parameter.
struct CaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& param_info) const {
        return param_info.param.name;
    }
};

}  // namespace br::physics::test
