// Throws the pieces of a broken model (bottle shards, crate planks) outwards and up when it
// appears.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class burst_pieces : public Behaviour<burst_pieces> {
    BR_CLASS_NAME(burst_pieces)
public:
    std::vector<ObjectRef> pieces;  // each carries a collider and a rigid body
    float speed = 2.5f;             // outward, metres per second
    float lift = 2.0f;              // upward, metres per second

    static void bind(ClassBindings& b);
    void awake() override;
    void update() override;

private:
    void scatter();
    bool scattered_ = false;
};

}  // namespace br
