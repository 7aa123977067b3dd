// Shows the chosen enemy level's set-up and puts the player on it.
#include "enemy_mode/Levelmanager.hpp"

#include "enemy_mode/level_tags.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

// Sets the scene up for the level number saved in the preferences: shows that level's object,
// hides the others, then finds the level's root by tag and moves the player to it. The root's
// enemy list is kept to answer later count queries.
void Levelmanager::bind(ClassBindings& b) {
    b.field("List_of_Levels", &Levelmanager::List_of_Levels);
    b.field("Player", &Levelmanager::Player);
    b.field("Current_Level", &Levelmanager::Current_Level);
    b.field("Level", &Levelmanager::Level);
    b.field("CurrentLevel_EnemyController", &Levelmanager::CurrentLevel_EnemyController);
}

void Levelmanager::start() {
    Current_Level = Get_Current_Level();
    // Comes before the tag search, which is meant to find a level that is shown.
    set_active_current_level(Current_Level);
    GameObject* root = engine().find_with_tag(level_tag(Current_Level));
    Level = root ? root->ref() : ObjectRef();
    if (!root) {
        engine().log().write("Levelmanager: no shown level tagged " + level_tag(Current_Level));
        return;
    }
    Update_Players_Position(Player, root->position());
    CurrentLevel_EnemyController = root->get<ListOfEnemies>();
}

int Levelmanager::Get_Current_Level() const {
    return engine().prefs().get_int(keys::CurrentLevel);
}

int Levelmanager::GetEnemiesCount() const {
    // Gives 0 when there is no list, as before start or when the root was not found.
    return CurrentLevel_EnemyController
               ? static_cast<int>(CurrentLevel_EnemyController->List_of_enemies.size())
               : 0;
}

void Levelmanager::set_active_current_level(int currentLevel) {
    // Level 2 shows element 1 and hides the rest; a saved 0 matches no element, so all are hidden.
    for (std::size_t i = 0; i < List_of_Levels.size(); ++i)
        if (List_of_Levels[i])
            List_of_Levels[i]->set_shown(static_cast<int>(i) + 1 == currentLevel);
}

void Levelmanager::Update_Players_Position(const ObjectRef& player, Vec3 To_update) {
    if (player) player->set_position(To_update);
}

BR_REGISTER_CLASS(Levelmanager);

}  // namespace br
