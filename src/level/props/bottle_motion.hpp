// Moves one bottle a metre right and a metre further once, before the level's first frame.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace br {

class bottle_motion : public Behaviour<bottle_motion> {
    BR_CLASS_NAME(bottle_motion)
public:
    ObjectRef bottle;
    Vec3 t{0.0f};  // kept for the scene's sake; the move does not use it

    static void bind(ClassBindings& b);
    void start() override;
};

}  // namespace br
