// `bottle-range report [--csv]`: per level, how often it was started, won and lost, read from the
// analytics events the game recorded, so a designer sees where players stop.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "servers/prefs/value.hpp"

namespace br {

struct LevelTally {
    int level = 0;
    int started = 0, won = 0, lost = 0;
};

// Counts "N LevelStart", "N Level_Complete" and "N Level_Fail"; other events are not counted.
// Levels 1..20 always have a row; any other level number that events name gets one too.
std::vector<LevelTally> tally_levels(const std::vector<prefs::Event>& events);

// The table as aligned text, or as CSV with a header line. "won %" is the share of the finished
// plays (won + lost) that were won; a level never finished shows "-" (empty in CSV).
std::string format_level_report(const std::vector<LevelTally>& rows, bool csv);

// Reads the events of the store in `data_dir` ("" = the player's own) without changing it and
// prints the table on `out`. 0 on success; 1 with the reason on `err`.
int print_level_report(const std::string& data_dir, bool csv, std::ostream& out, std::ostream& err);

}  // namespace br
