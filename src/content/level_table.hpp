// The level table: for each of the twenty levels its bottles, bullets, countdown and the counter
// texts set-up shows. The level files, the start-up check and play all read this one table.
#pragma once

#include <string>

namespace br {

inline constexpr int kLevelCount = 20;

struct LevelRow {
    const char* name;  // "level_N", the saved level name
    int bottles;       // bottles a win needs
    int bullets;
    // The in-play counter: the prefix, followed by the stored bottle count when `append_count`.
    const char* counter;
    bool append_count;
    const char* on_instructions;
    float time;  // countdown seconds
};

// Level 1..20; null for any other number.
const LevelRow* level_row(int level);
// By saved name ("level_7"); null for a name no level has.
const LevelRow* level_row_named(const std::string& name);

// The numbers set-up publishes: bottles to break, bullets, countdown seconds.
struct LevelNumbers {
    int bottles = 0;
    int bullets = 0;
    float time = 0.0f;
};
// Level 1..20; zeros for any other number.
LevelNumbers level_numbers(int level);

}  // namespace br
