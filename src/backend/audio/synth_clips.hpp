// Builders of each synthesised clip (see synth.hpp).
#pragma once

#include <vector>

namespace br::render::clips {

std::vector<float> gunshot(float body_hz, float cutoff_hz, float length, float crack,
                           unsigned seed);
std::vector<float> pump_gun();
std::vector<float> glass_break();
std::vector<float> wood_break();
std::vector<float> clock_tick();
std::vector<float> click();
std::vector<float> coin();
std::vector<float> reward();
std::vector<float> star();
std::vector<float> punch();
std::vector<float> end_level();
std::vector<float> pause_music();
std::vector<float> win();
std::vector<float> lose();

}  // namespace br::render::clips
