// The game's sounds, synthesised at start from noise, oscillators, filters and envelopes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace br::render {

constexpr int kSynthRate = 44100;

// Mono samples in [-1, 1] for a clip name; empty for names the game does not have.
std::vector<float> synthesize_clip(const std::string& name);
const std::vector<std::string>& clip_names();
// A clip made a step at a time, each step working on the same samples: what synthesize_clip
// gives once the last has run. One step for most clips; more for one that takes long to make.
using ClipStep = std::function<void(std::vector<float>&)>;
std::vector<ClipStep> clip_steps(const std::string& name);

// 16-bit mono PCM in a WAV container (for listening to a clip outside the game).
std::vector<unsigned char> wav_from_samples(const std::vector<float>& samples, int rate);

}  // namespace br::render
