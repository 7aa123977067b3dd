// The names of every saved key, exactly as stored.
#pragma once

#include <string>

namespace br::keys {

// Progress that survives between runs.
inline constexpr const char* level_complete = "level_complete";
inline constexpr const char* Tcoins = "Tcoins";
inline constexpr const char* pchk = "pchk";
inline constexpr const char* rchk = "rchk";
inline constexpr const char* RateUsChk = "RateUsChk";
inline constexpr const char* Privacy = "Privacy";
inline constexpr const char* Pic1 = "Pic1";
inline constexpr const char* Pic2 = "Pic2";
inline constexpr const char* Pic3 = "Pic3";

// Settings of our own: how fast a drag turns the view (0.5 to 2, 1 when unset).
inline constexpr const char* look_speed = "look_speed";
// Whether the phone pulses on shots and breaks: 1 on, 0 off, on when unset.
inline constexpr const char* vibration = "vibration";

// Hand-over between the menu and the gameplay scene, rewritten for every level.
inline constexpr const char* level_num = "level_num";
inline constexpr const char* level_name = "level_name";
inline constexpr const char* totalBottles = "totalBottles";
inline constexpr const char* totalShots = "totalShots";
inline constexpr const char* num_shots = "num_shots";
inline constexpr const char* num_bottles = "num_bottles";
inline constexpr const char* time = "time";
inline constexpr const char* time_remain = "time_remain";
inline constexpr const char* RSC = "RSC";

// The enemy flow.
inline constexpr const char* CurrentLevel = "CurrentLevel";

// The daily-reward calendar.
inline constexpr const char* LastReward = "LastReward";
inline constexpr const char* LastRewardTime = "LastRewardTime";
inline constexpr const char* DebugTime = "DebugTime";

// Written and never read.
inline constexpr const char* mode = "mode";
inline constexpr const char* car = "car";
inline constexpr const char* Ac = "Ac";

// The star record of a level is the level's number in decimal ("1" ... "20").
inline std::string stars(int level) {
    return std::to_string(level);
}
// An enemy level is open when "LevelUnlocked" followed by its number is 1.
inline std::string level_unlocked(int level) {
    return "LevelUnlocked" + std::to_string(level);
}
// "level_" followed by the level's number: the level table's key.
inline std::string level_name_of(int level) {
    return "level_" + std::to_string(level);
}

}  // namespace br::keys
