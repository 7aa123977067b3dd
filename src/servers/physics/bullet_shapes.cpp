// Turns a body's collider descriptions into Bullet collision shapes.
#include <algorithm>
#include <cmath>

#include "servers/physics/bullet_body.hpp"

namespace br::physics {
namespace {

// Chooses between three results for a body: an empty shape, one bare primitive, or a compound of
// placed primitives. make_primitive sizes each collider from a positive scale along its own axes,
// and build_shape collects ownership in `parts` while `root` points at the shape to use. The
// smallest half size found on the way later sets the sweep limits of dynamic bodies.
constexpr float kMinSize = 1e-4f;  // Bullet misbehaves on degenerate shapes

struct Sized {
    std::unique_ptr<btCollisionShape> shape;
    float smallest_half_size;
};

// How much the body's scale stretches each of the collider's own axes. Exact when the collider
// is axis-aligned with the body, a fair approximation otherwise (shapes cannot shear).
glm::vec3 scale_along_axes(glm::quat rotation, glm::vec3 scale) {
    glm::vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 unit(0.0f);
        unit[axis] = 1.0f;
        // With scale (2, 1, 1) and a collider turned 90 degrees about z, its x axis lies along the
        // body's y, so the result is (1, 2, 1).
        result[axis] = std::max(glm::length(glm::abs(scale) * (rotation * unit)), kMinSize);
    }
    return result;
}

Sized make_primitive(const ColliderDesc& desc, glm::vec3 s) {
    switch (desc.shape) {
        case Shape::Sphere: {
            // A sphere cannot become an ellipsoid, so the largest factor wins: radius 0.5 under
            // (1, 2, 1) gives 1.
            float r = std::max(desc.radius * std::max({s.x, s.y, s.z}), kMinSize);
            return {std::make_unique<btSphereShape>(r), r};
        }
        case Shape::Capsule: {
            float r = std::max(desc.radius * std::max(s.x, s.z), kMinSize);
            // `height` includes both caps, while Bullet wants only the part between them: height 2
            // with radius 0.5 leaves 1. A capsule too short for its caps ends up as a sphere.
            float cylinder = std::max(desc.height * s.y - 2.0f * r, 0.0f);
            return {std::make_unique<btCapsuleShape>(r, cylinder), r};
        }
        case Shape::Cylinder: {
            float r = std::max(desc.half_extents.x * std::max(s.x, s.z), kMinSize);
            float half_height = std::max(desc.half_extents.y * s.y, kMinSize);
            return {std::make_unique<btCylinderShape>(btVector3(r, half_height, r)),
                    std::min(r, half_height)};
        }
        case Shape::Plane:
            // Infinity keeps a plane from lowering a compound's minimum. It never becomes a sweep
            // threshold, since World::add gives a body with a plane no mass.
            return {std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f), INFINITY};
        case Shape::Box:
            break;
    }
    glm::vec3 half = glm::max(glm::abs(desc.half_extents) * s, glm::vec3(kMinSize));
    return {std::make_unique<btBoxShape>(to_bt(half)), std::min({half.x, half.y, half.z})};
}

bool is_centred(const ColliderDesc& desc) {
    return desc.offset == glm::vec3(0.0f) && desc.rotation == glm::quat(1, 0, 0, 0);
}

}  // namespace

BuiltShape build_shape(const std::vector<ColliderDesc>& colliders, glm::vec3 scale) {
    BuiltShape built;
    if (colliders.empty()) {
        built.parts.push_back(std::make_unique<btEmptyShape>());
        built.root = built.parts.back().get();
        return built;
    }
    if (colliders.size() == 1 && is_centred(colliders.front())) {
        Sized one =
            make_primitive(colliders.front(), glm::max(glm::abs(scale), glm::vec3(kMinSize)));
        built.smallest_half_size = one.smallest_half_size;
        built.parts.push_back(std::move(one.shape));
        built.root = built.parts.back().get();
        return built;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders.size()));
    built.smallest_half_size = INFINITY;
    // Children go in collider order, so Bullet's child index is also the index into
    // collider_users.
    for (const ColliderDesc& desc : colliders) {
        Sized child = make_primitive(desc, scale_along_axes(desc.rotation, scale));
        // The offset keeps the sign of the scale although sizes drop it: offset 1 under scale -2
        // lands at -2.
        btTransform local(to_bt(glm::normalize(desc.rotation)), to_bt(desc.offset * scale));
        compound->addChildShape(local, child.shape.get());
        built.smallest_half_size = std::min(built.smallest_half_size, child.smallest_half_size);
        built.parts.push_back(std::move(child.shape));
    }
    // Take the pointer before the move below empties `compound`.
    built.root = compound.get();
    built.compound = true;
    built.parts.push_back(std::move(compound));
    return built;
}

}  // namespace br::physics
