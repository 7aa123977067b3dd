// Builders of each synthesised clip (see synth.hpp).
#pragma once

#include <vector>

#include "backend/audio/synth.hpp"
#include "backend/audio/synth_dsp.hpp"

namespace br::render::clips {

std::vector<float> gunshot(float body_hz, float cutoff_hz, float length, float crack,
                           unsigned seed);
std::vector<float> pump_gun();
// A second voice mixed over a break's crash and tinkles, drawn from the break's own noise.
using GlassLayer = std::vector<float> (*)(dsp::Noise&);
std::vector<float> glass_break(float pitch, unsigned seed, GlassLayer layer);
std::vector<float> glass_break_green();
std::vector<float> glass_break_red();
std::vector<float> glass_break_orange();
std::vector<float> glass_break_yellow();
std::vector<float> glass_break_blue();
std::vector<float> ricochet();
std::vector<float> wood_break();
std::vector<float> clock_tick();
std::vector<float> click();
std::vector<float> coin();
std::vector<float> reward();
std::vector<float> star();
std::vector<float> punch();
std::vector<float> end_level();
std::vector<float> pause_music();
std::vector<ClipStep> pause_music_steps();
std::vector<float> win();
std::vector<float> win_sting();
std::vector<float> lose();

}  // namespace br::render::clips
