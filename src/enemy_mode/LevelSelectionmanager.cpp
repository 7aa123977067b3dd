// The enemy flow's level buttons: remember the chosen level and open its gameplay scene.
#include "enemy_mode/LevelSelectionmanager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

void LevelSelectionmanager::bind(ClassBindings& b) {
    b.field("LoadingPanel", &LevelSelectionmanager::LoadingPanel);
    b.op("SetSelectedLevel", &LevelSelectionmanager::SetSelectedLevel);
}

void LevelSelectionmanager::SetSelectedLevel(int LevelNo) {
    engine().prefs().set_int(keys::CurrentLevel, LevelNo);
    engine().load_scene("Scene 01");
    // The load happens after this frame, so the panel is up until the scene changes.
    if (LoadingPanel) LoadingPanel->set_shown(true);
}

BR_REGISTER_CLASS(LevelSelectionmanager);

}  // namespace br
