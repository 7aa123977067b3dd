// What content/menu.json and content/rewards.json say about the menu: the guns on show, the
// camera poses, the daily reward calendar and the scene settings.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.hpp"

namespace br {

// One row of the gun table, by gun index (`start_game.ws`): everything the menu's gun panel and
// shop, the level's gun models and shots and the HUD know of a gun.
struct GunCard {
    std::string title;
    std::string tag;               // the gameplay model's tag, by which the level set-up finds it
    std::string model;             // the gameplay model's object name
    std::string mesh, icon, clip;  // its mesh, its sprite, its shot's sound
    int price = 0;                 // coins; 0: free and always owned
    std::string owned_key;         // the saved key that is 1 once bought; empty for a free gun
    std::string remote_unlock;     // the menu's scene setting that gives it away; may be empty
    std::string buy_handler;       // the menu operation its buy button calls; empty: buy_gun(index)
    std::string blurb;
    float scale = 1.0f;
    Vec3 center{0.0f};  // the model's middle, from its grip, before scaling
    int damage = 0, fire_rate = 0, accuracy = 0;
    Vec3 in_view{0.0f};   // where the grip sits in the player's view, from the eye
    float muzzle = 0.0f;  // how far the barrel reaches in front of the grip, metres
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
// or out of range, and when the first four guns are not the game's four: the pistol and the gun
// tagged "DE" free, the pump gun at 600 coins owned by "pchk", the rifle at 1000 owned by "rchk".
MenuContent load_menu_content();

}  // namespace br
