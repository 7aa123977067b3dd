// Shows the chosen enemy level's set-up and puts the player on it.
#pragma once

#include <vector>

#include "enemy_mode/ListOfEnemies.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace br {

class Levelmanager : public Behaviour<Levelmanager> {
    BR_CLASS_NAME(Levelmanager)
public:
    std::vector<ObjectRef> List_of_Levels;  // element n-1 is level n
    ObjectRef Player;
    int Current_Level = 1;
    ObjectRef Level;
    Ref<ListOfEnemies> CurrentLevel_EnemyController;

    static void bind(ClassBindings& b);
    void start() override;

    // The stored "CurrentLevel" (0 when it was never chosen).
    int Get_Current_Level() const;
    ListOfEnemies* GetCurrentEnemyController() const { return CurrentLevel_EnemyController.get(); }
    int GetEnemiesCount() const;

private:
    void set_active_current_level(int currentLevel);
    void Update_Players_Position(const ObjectRef& player, Vec3 To_update);
};

}  // namespace br
