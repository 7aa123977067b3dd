// The game's sounds, synthesised at start from noise, oscillators, filters and envelopes.
#pragma once

#include <string>
#include <vector>

namespace br::render {

constexpr int kSynthRate = 44100;

// Mono samples in [-1, 1] for a clip name; empty for names the game does not have.
std::vector<float> synthesize_clip(const std::string& name);
const std::vector<std::string>& clip_names();

// 16-bit mono PCM in a WAV container (for listening to a clip outside the game).
std::vector<unsigned char> wav_from_samples(const std::vector<float>& samples, int rate);

}  // namespace br::render
