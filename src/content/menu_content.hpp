// What content/menu.json and content/rewards.json say about the menu: the guns on show, the
// camera poses, the daily reward calendar and the scene settings.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.hpp"

namespace br {

struct GunCard {
    std::string title, mesh, icon, blurb;
    float scale = 1.0f;
    Vec3 center{0.0f};  // the model's middle, from its grip, before scaling
    int damage = 0, fire_rate = 0, accuracy = 0, price = 0;
};

struct CameraPose {
    Vec3 position{0.0f};
    Vec3 angles{0.0f};
};

// One day of the calendar.
struct Reward {
    std::string unit;    // the reward's name, e.g. "Coins"
    int reward = 0;      // the amount; 0 or less is a reward without coins
    std::string sprite;  // its picture
};

struct MenuContent {
    int RemoteLevelUnlock = 1, RemotePumpGunUnlock = 0, RemoteShotGunlUnlock = 0;
    std::vector<GunCard> guns;
    Vec3 gun_position{0.0f};
    float gun_spin = 0.0f;
    float fov = 60.0f;
    CameraPose main, military, wild_west;
    float glide_rate = 4.0f;
    float coming_soon_seconds = 2.0f;
    bool keepOpen = false, isDebug = false, showRewardName = true;
    std::vector<Reward> rewards;
};

// Throws ContentError naming the file and the field when something is missing, of the wrong kind
// or out of range.
MenuContent load_menu_content();

}  // namespace br
