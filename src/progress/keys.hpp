// Every saved key in one table: its name exactly as stored, its kind, the values the game writes
// there and how soon a change must reach the disk. The game's reads and writes, the check of a
// store as it loads, progress import and export all go by this table.
#pragma once

#include <climits>
#include <string>
#include <string_view>

#include "progress/reward_time.hpp"
#include "servers/prefs/value.hpp"

namespace br::keys {

// In the order of prefs::Value's alternatives.
enum class Kind { Int, Float, String };
// Progress is committed and folded into the store's main file the frame it changes, so that no
// lost log can undo it; hand-over keys rewritten every frame wait up to a second in memory.
enum class Save { AtOnce, Batched };
// What a text must look like, beyond being one.
enum class Shape { Any, LevelName, RewardTime };

struct Rule {
    Kind kind;
    double lo, hi;  // the range of a number, ends included
    Shape shape;
    Save save;
};

struct Row {
    const char* name;
    Rule rule;
};

inline constexpr double kAnyInt = INT_MAX;
inline constexpr double kAnyFloat = 1e30;
inline constexpr double kRewardShiftHours = kMaxRewardShiftHours;

// ROW(constant, "stored name", kind, lowest, highest, shape, save). Adding a key is one row here;
// the constant keys::NAME comes from it.
#define BR_SAVED_KEYS(ROW)                                                               \
    /* Progress that survives between runs. */                                           \
    ROW(level_complete, "level_complete", Int, 0, 20, Any, AtOnce)                       \
    ROW(Tcoins, "Tcoins", Int, 0, kAnyInt, Any, AtOnce)                                  \
    ROW(pchk, "pchk", Int, 0, 1, Any, AtOnce)                                            \
    ROW(rchk, "rchk", Int, 0, 1, Any, AtOnce)                                            \
    ROW(RateUsChk, "RateUsChk", Int, 0, 1, Any, AtOnce)                                  \
    ROW(Privacy, "Privacy", Int, 0, 1, Any, AtOnce)                                      \
    ROW(Pic1, "Pic1", Int, 0, 1, Any, AtOnce)                                            \
    ROW(Pic2, "Pic2", Int, 0, 1, Any, AtOnce)                                            \
    ROW(Pic3, "Pic3", Int, 0, 1, Any, AtOnce)                                            \
    /* Settings of our own: how fast a drag turns the view (1 when unset). */            \
    ROW(look_speed, "look_speed", Float, 0.5, 2, Any, AtOnce)                            \
    /* Aim friction: 0 turns it off, unset or 1 keeps it on. */                          \
    ROW(aim_assist, "aim_assist", Int, 0, 1, Any, AtOnce)                                \
    /* Whether the phone pulses on shots and breaks: 1 on, 0 off (on when unset). */     \
    ROW(vibration, "vibration", Int, 0, 1, Any, AtOnce)                                  \
    /* Hand-over between the menu and the gameplay scene, rewritten for every level. */  \
    ROW(level_num, "level_num", Int, 1, 20, Any, Batched)                                \
    ROW(level_name, "level_name", String, 0, 0, LevelName, Batched)                      \
    ROW(totalBottles, "totalBottles", Int, -kAnyInt, kAnyInt, Any, Batched)              \
    ROW(totalShots, "totalShots", Int, -kAnyInt, kAnyInt, Any, Batched)                  \
    ROW(num_shots, "num_shots", Int, -kAnyInt, kAnyInt, Any, Batched)                    \
    ROW(num_bottles, "num_bottles", Int, -kAnyInt, kAnyInt, Any, Batched)                \
    ROW(time, "time", Float, -kAnyFloat, kAnyFloat, Any, Batched)                        \
    ROW(time_remain, "time_remain", Float, -kAnyFloat, kAnyFloat, Any, Batched)          \
    ROW(RSC, "RSC", String, 0, 0, Any, Batched)                                          \
    /* The enemy flow. */                                                                \
    ROW(CurrentLevel, "CurrentLevel", Int, 1, kAnyInt, Any, Batched)                     \
    /* The daily-reward calendar. */                                                     \
    ROW(LastReward, "LastReward", Int, 0, kAnyInt, Any, AtOnce)                          \
    ROW(LastRewardTime, "LastRewardTime", String, 0, 0, RewardTime, AtOnce)              \
    ROW(DebugTime, "DebugTime", Int, -kRewardShiftHours, kRewardShiftHours, Any, AtOnce) \
    /* Written and never read. */                                                        \
    ROW(mode, "mode", String, 0, 0, Any, Batched)                                        \
    ROW(car, "car", Int, -kAnyInt, kAnyInt, Any, Batched)                                \
    ROW(Ac, "Ac", Int, -kAnyInt, kAnyInt, Any, Batched)

#define BR_KEY_CONSTANT(id, name, ...) inline constexpr const char* id = name;
BR_SAVED_KEYS(BR_KEY_CONSTANT)
#undef BR_KEY_CONSTANT

inline constexpr Row kRows[] = {
#define BR_KEY_ROW(id, name, kind, lo, hi, shape, save) \
    {name, {Kind::kind, lo, hi, Shape::shape, Save::save}},
    BR_SAVED_KEYS(BR_KEY_ROW)
#undef BR_KEY_ROW
};

// Keys made of a prefix and a number: the stars of a level ("1" ... "20") and an enemy level's
// unlock ("LevelUnlocked2").
struct Family {
    const char* prefix;
    int first, last;  // the numbers that follow the prefix
    Rule rule;
};
inline constexpr Family kStars{"", 1, 20, {Kind::Int, 0, 3, Shape::Any, Save::AtOnce}};
inline constexpr Family kLevelUnlocked{
    "LevelUnlocked", 1, 999, {Kind::Int, 0, 1, Shape::Any, Save::AtOnce}};
inline constexpr const Family* kFamilies[] = {&kStars, &kLevelUnlocked};

// The star record of a level is the level's number in decimal ("1" ... "20").
inline std::string stars(int level) {
    return kStars.prefix + std::to_string(level);
}
// An enemy level is open when "LevelUnlocked" followed by its number is 1.
inline std::string level_unlocked(int level) {
    return kLevelUnlocked.prefix + std::to_string(level);
}
// "level_" followed by the level's number: the level table's key.
inline std::string level_name_of(int level) {
    return "level_" + std::to_string(level);
}

// The rule of a key, or null for a key the game never writes.
const Rule* rule_for(std::string_view key);
// What is wrong with `value` under `key` ("" when the game could have written it), as a phrase
// that follows the key: "must be 0..20, not 70".
std::string problem(std::string_view key, const prefs::Value& value);
// Whether a change of `key` must reach the disk the frame it is made (keys the table does not
// know are treated as progress: nothing unknown is put at risk).
bool saved_at_once(std::string_view key);
// The table as the store applies it: rows that break their key's rule are damage, keys the table
// does not know are kept as they are (a newer game may have written them).
prefs::KeyPolicy store_policy();

}  // namespace br::keys
