// One play of one level by a person with human limits, through the game's real input mapping.
#pragma once

#include <cstdint>

#include "human.hpp"

namespace br::playtest {

struct RunResult {
    bool won = false;
    int stars = 0;       // the level's saved rating after the run
    int shots = 0;       // shots fired, grants included
    double seconds = 0;  // from closing the mission panel to the end of the level
    int grants = 0;      // extra-shots or extra-time grants taken
};

// Plays level 1..20 from its start view in a 540x960 window; `seed` fixes every human choice.
RunResult play_level(int level, std::uint32_t seed, const HumanLimits& limits);

}  // namespace br::playtest
