// One play of one level by a person with human limits, through the game's real input mapping.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "human.hpp"

namespace br::playtest {

struct RunResult {
    bool won = false;
    int stars = 0;       // the level's saved rating after the run
    int shots = 0;       // shots fired, grants included
    double seconds = 0;  // from closing the mission panel to the end of the level
    int grants = 0;      // extra-shots or extra-time grants taken
    int drags = 0;       // drags aimed at a bottle or an aim point (however often the thumb relands)
    int looks = 0;       // drags that look about for a bottle out of view
    int bottles = 0;     // bottles broken
};

// The screen the person plays on and the one setting that changes how a drag turns the view.
struct Screen {
    glm::vec2 window{540, 960};  // points; the person's spreads are in these points
    bool aim_assist = true;
};
// A phone's screen: 390x844 points, so the same thumb and eye spreads cover more of the view.
inline constexpr glm::vec2 kPhoneWindow(390, 844);

// Plays level 1..20 from its start view; `seed` fixes every human choice.
RunResult play_level(int level, std::uint32_t seed, const HumanLimits& limits,
                     const Screen& screen = {});

}  // namespace br::playtest
