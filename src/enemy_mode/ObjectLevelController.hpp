// Shows the chosen enemy level's start point and moves the player there as the scene is created.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace br {

class ObjectLevelController : public Behaviour<ObjectLevelController> {
    BR_CLASS_NAME(ObjectLevelController)
public:
    std::vector<ObjectRef> PlayerStartPoints;  // element n-1 is level n
    ObjectRef PlayerPosition;

    static void bind(ClassBindings& b);
    void awake() override;

private:
    void SetPlayersNewPosition(Vec3 toSetPosition, const ObjectRef& Player);
};

}  // namespace br
