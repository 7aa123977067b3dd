// Sets a level up from the level table: stage, props, bottles, bullets, countdown and the chosen
// gun.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class level_loading : public Behaviour<level_loading> {
    BR_CLASS_NAME(level_loading)
public:
    std::vector<ObjectRef> levels;
    std::vector<ObjectRef> shot_btn;
    std::vector<ObjectRef> P_Stage;
    ObjectRef Player;
    Ref<Text> totalBottles;
    Ref<Text> totalBottlesOnIns;
    Ref<Text> totalShots;
    Ref<Text> totalShotsOnIns;
    Ref<Text> FPSText;
    ObjectRef failed_canvas;
    ObjectRef complete_canvas;
    ObjectRef pause_canvas;
    ObjectRef touch_canvas;
    Ref<Canvas> touch;
    ObjectRef wildwest;
    ObjectRef graveyard;
    std::vector<ObjectRef> gun;
    std::vector<std::string> gun_tags;  // the gun table's tags, by gun index
    int AssignBullets = 0;
    std::string RemoteStageCheck = "level_0";
    int RemoteBulletAdd = 0;

    static void bind(ClassBindings& b);
    void awake() override;
    void start() override;
    void update() override;

    void load_level();
    void AssignValues();

private:
    Routine ShowFPS();
    void keep_level_in_range();
    void place_player(int level);
    void show_selected_gun();
};

}  // namespace br
