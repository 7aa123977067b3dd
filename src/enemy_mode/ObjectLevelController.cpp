// Shows the chosen enemy level's start point and moves the player there as the scene is created.
#include "enemy_mode/ObjectLevelController.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

void ObjectLevelController::bind(ClassBindings& b) {
    b.field("PlayerStartPoints", &ObjectLevelController::PlayerStartPoints);
    b.field("PlayerPosition", &ObjectLevelController::PlayerPosition);
}

void ObjectLevelController::awake() {
    const int n = engine().prefs().get_int(keys::CurrentLevel);
    for (std::size_t i = 0; i < PlayerStartPoints.size(); ++i)
        if (PlayerStartPoints[i]) PlayerStartPoints[i]->set_shown(static_cast<int>(i) + 1 == n);
    // A level without a start point (never chosen, or beyond the list) leaves the player where it
    // is.
    if (n < 1 || n > static_cast<int>(PlayerStartPoints.size()) || !PlayerStartPoints[n - 1]) {
        engine().log().write("ObjectLevelController: no start point for level " +
                             std::to_string(n));
        return;
    }
    SetPlayersNewPosition(PlayerStartPoints[n - 1]->position(), PlayerPosition);
}

void ObjectLevelController::SetPlayersNewPosition(Vec3 toSetPosition, const ObjectRef& Player) {
    if (Player) Player->set_position(toSetPosition);
}

BR_REGISTER_CLASS(ObjectLevelController);

}  // namespace br
