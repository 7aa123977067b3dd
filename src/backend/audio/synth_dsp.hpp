// Small sound-making parts: a seeded noise source, a state-variable filter, notes, mixing.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "backend/audio/synth.hpp"

namespace br::render::dsp {

constexpr float kPi = 3.14159265f;

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {  // white, in [-1, 1]
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xffffff) / 8388608.0f - 1.0f;
    }
    float uniform() { return next() * 0.5f + 0.5f; }

private:
    std::uint32_t state_;
};

// Chamberlin state-variable filter: low, band and high outputs from one input.
class Svf {
public:
    Svf(float cutoff_hz, float q) { tune(cutoff_hz, q); }
    void tune(float cutoff_hz, float q) {
        f_ = 2.0f * std::sin(kPi * std::fmin(cutoff_hz, kSynthRate * 0.2f) / kSynthRate);
        damp_ = 1.0f / q;
    }
    void step(float in) {
        low_ += f_ * band_;
        high_ = in - low_ - damp_ * band_;
        band_ += f_ * high_;
    }
    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }

private:
    float f_ = 0, damp_ = 1, low_ = 0, band_ = 0, high_ = 0;
};

inline int samples_for(float seconds) {
    return static_cast<int>(seconds * kSynthRate);
}
inline float time_of(int i) {
    return static_cast<float>(i) / kSynthRate;
}
inline float decay(float t, float seconds) {
    return std::exp(-t / seconds);
}

// Adds `src` into `dst` starting `at` seconds, scaled by `gain`; grows `dst` as needed.
inline void mix_in(std::vector<float>& dst, const std::vector<float>& src, float at, float gain) {
    const size_t start = static_cast<size_t>(samples_for(at));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

inline float note_hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// A soft bell/pluck: a sine with a little second and third harmonic, quick attack, decay.
inline std::vector<float> pluck(float hz, float seconds, float brightness) {
    std::vector<float> out(static_cast<size_t>(samples_for(seconds)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        const float env = std::fmin(1.0f, t * 400.0f) * decay(t, seconds * 0.3f);
        const float ph = 2.0f * kPi * hz * t;
        out[i] = env * (std::sin(ph) + brightness * 0.5f * std::sin(2 * ph) * decay(t, 0.08f) +
                        brightness * 0.25f * std::sin(3 * ph) * decay(t, 0.05f));
    }
    return out;
}

// One small glass piece ringing: a sine struck hard, gone in a few times `len`.
inline std::vector<float> ping(float hz, float len) {
    std::vector<float> out(static_cast<size_t>(samples_for(len * 4.0f)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        out[i] = std::sin(2 * kPi * hz * t) * decay(t, len) * std::fmin(1.0f, t * 5000.0f);
    }
    return out;
}

// A bright square-ish tone with a soft edge, for jingles.
inline std::vector<float> chip(float hz, float seconds, float vibrato) {
    std::vector<float> out(static_cast<size_t>(samples_for(seconds)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        phase += 2.0f * kPi * hz * (1.0f + vibrato * std::sin(2 * kPi * 5.5f * t)) / kSynthRate;
        const float env = std::fmin(1.0f, t * 300.0f) * std::fmin(1.0f, (seconds - t) * 30.0f);
        out[i] = env * std::tanh(2.5f * std::sin(phase)) * 0.6f;
    }
    return out;
}

void normalize(std::vector<float>& s, float peak);
// A couple of quiet repeats, as off the walls of the saloon.
void echo(std::vector<float>& s, float delay, float feedback, int repeats);

}  // namespace br::render::dsp
