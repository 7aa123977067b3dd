// The twenty rows of the level table.
#include "content/level_table.hpp"

#include <array>

namespace br {
namespace {

// The counters of levels 3, 4 and 6 have no space after the slash, 16 and 20 show fixed totals
// that differ from their bottles, and level 20 has single spaces on its instruction panel: the
// players know these levels this way.
constexpr std::array<LevelRow, kLevelCount> kLevelTable{{
    {"level_1", 2, 12, "/ ", true, "Bottles  :  2", 30},
    {"level_2", 3, 12, "/ 3", false, "Bottles  :  3", 30},
    {"level_3", 3, 14, "/", true, "Bottles  :  3", 40},
    {"level_4", 3, 15, "/", true, "Bottles  :  3", 45},
    {"level_5", 4, 9, "/ ", true, "Bottles  :  4", 30},
    {"level_6", 4, 9, "/", true, "Bottles  :  4", 55},
    {"level_7", 5, 14, "/ ", true, "Bottles  :  5", 80},
    {"level_8", 5, 16, "/ ", true, "Bottles  :  5", 95},
    {"level_9", 6, 14, "/ ", true, "Bottles  :  6", 85},
    {"level_10", 7, 16, "/ 7", false, "Bottles  :  7", 80},
    {"level_11", 4, 17, "/ 4", false, "Bottles  :  4", 75},
    {"level_12", 8, 15, "/ 8", false, "Bottles  :  8", 85},
    {"level_13", 6, 16, "/ 6", false, "Bottles  :  6", 70},
    {"level_14", 8, 15, "/ 8", false, "Bottles  :  8", 88},
    {"level_15", 6, 16, "/ 6", false, "Bottles  :  6", 90},
    {"level_16", 8, 14, "/ 10", false, "Bottles  :  8", 95},
    {"level_17", 8, 18, "/ 8", false, "Bottles  :  8", 92},
    {"level_18", 8, 18, "/ 8", false, "Bottles  :  8", 97},
    {"level_19", 6, 13, "/ 6", false, "Bottles  :  6", 110},
    {"level_20", 13, 7, "/ 9", false, "Bottles : 13", 97},
}};

}  // namespace

const LevelRow* level_row(int level) {
    if (level < 1 || level > kLevelCount) return nullptr;
    return &kLevelTable[static_cast<std::size_t>(level - 1)];
}

const LevelRow* level_row_named(const std::string& name) {
    for (const LevelRow& row : kLevelTable)
        if (name == row.name) return &row;
    return nullptr;
}

LevelNumbers level_numbers(int level) {
    const LevelRow* row = level_row(level);
    if (!row) return {};
    return {row->bottles, row->bullets, row->time};
}

}  // namespace br
