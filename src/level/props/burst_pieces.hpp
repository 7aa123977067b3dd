// Throws the pieces of a broken model (bottle shards, crate planks) outwards and up when it
// appears.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace br {

class burst_pieces : public Behaviour<burst_pieces> {
    BR_CLASS_NAME(burst_pieces)
public:
    std::vector<ObjectRef> pieces;  // each carries a collider and a rigid body
    float speed = 2.5f;             // outward, metres per second
    float lift = 2.0f;              // upward, metres per second
    // Toward the camera that sees the break, metres per second: glass that lands on the near side
    // of what it stood on stays in sight instead of falling behind it.
    float toward_view = 0.0f;

    static void bind(ClassBindings& b);
    void awake() override;
    void update() override;

private:
    void scatter();
    Vec3 toward_camera();
    bool scattered_ = false;
};

}  // namespace br
