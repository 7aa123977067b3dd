// Jingles and the pause tune: the end-of-level jingle, win and lose, the complete panel's sting,
// a calm loop.
#include <cmath>
#include <utility>

#include "backend/audio/synth_clips.hpp"
#include "backend/audio/synth_dsp.hpp"

namespace br::render::clips {

using namespace dsp;

std::vector<float> end_level() {
    std::vector<float> out;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) mix_in(out, chip(note_hz(notes[i]), 0.14f, 0.0f), 0.11f * i, 0.5f);
    for (int n : {72, 76, 79, 84}) mix_in(out, pluck(note_hz(n), 0.9f, 0.8f), 0.45f, 0.35f);
    normalize(out, 0.8f);
    return out;
}

std::vector<float> win() {
    std::vector<float> out;
    const int notes[] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i) mix_in(out, chip(note_hz(notes[i]), 0.13f, 0.0f), 0.1f * i, 0.45f);
    for (int n : {72, 76, 79}) mix_in(out, chip(note_hz(n), 0.9f, 0.006f), 0.55f, 0.3f);
    for (int n : {60, 84}) mix_in(out, pluck(note_hz(n), 1.2f, 0.6f), 0.55f, 0.4f);
    normalize(out, 0.8f);
    return out;
}

namespace {

// A brassy stab: saws through a filter that opens at the attack and closes as the note dies.
std::vector<float> brass(float hz, float seconds) {
    std::vector<float> out(static_cast<size_t>(samples_for(seconds)));
    Svf tone(hz * 6.0f, 0.9f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        phase += hz * (1.0f + 0.004f * std::sin(2 * kPi * 5.0f * t)) / kSynthRate;
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        tone.tune(hz * (1.5f + 7.0f * decay(t, 0.18f)), 0.9f);
        tone.step(saw);
        const float env = std::fmin(1.0f, t * 120.0f) * decay(t, seconds * 0.3f) *
                          std::fmin(1.0f, (seconds - t) * 20.0f);
        out[i] = tone.low() * env;
    }
    return out;
}

}  // namespace

// The complete panel arriving: a quick rising run into a held major chord, a bell on top.
std::vector<float> win_sting() {
    std::vector<float> out;
    const int run[] = {67, 71, 74};
    for (int i = 0; i < 3; ++i)
        mix_in(out, brass(note_hz(run[i]), 0.14f), 0.06f * static_cast<float>(i), 0.45f);
    for (int n : {60, 67, 72, 76, 79}) mix_in(out, brass(note_hz(n), 1.1f), 0.18f, 0.3f);
    mix_in(out, pluck(note_hz(91), 0.9f, 0.9f), 0.18f, 0.35f);
    mix_in(out, pluck(note_hz(96), 0.7f, 0.6f), 0.26f, 0.2f);
    normalize(out, 0.8f);
    return out;
}

std::vector<float> lose() {
    // A slow falling "wah wah wah waaah".
    std::vector<float> out;
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const float len = i == 3 ? 0.9f : 0.32f;
        std::vector<float> tone(static_cast<size_t>(samples_for(len)));
        float phase = 0;
        Svf wah(600.0f, 3.0f);
        for (size_t k = 0; k < tone.size(); ++k) {
            const float t = time_of(static_cast<int>(k));
            const float bend = i == 3 ? std::pow(2.0f, -t * 0.25f) : 1.0f;
            phase += 2 * kPi * note_hz(notes[i] - 12) * bend *
                     (1.0f + 0.01f * std::sin(2 * kPi * 6.0f * t)) / kSynthRate;
            const float saw = std::fmod(phase / (2 * kPi), 1.0f) * 2.0f - 1.0f;
            wah.tune(400.0f + 1200.0f * std::sin(kPi * std::fmin(1.0f, t / len)), 3.0f);
            wah.step(saw);
            tone[k] = wah.low() * std::fmin(1.0f, t * 80.0f) * std::fmin(1.0f, (len - t) * 12.0f);
        }
        mix_in(out, tone, 0.36f * i, 0.6f);
    }
    normalize(out, 0.75f);
    return out;
}

std::vector<float> pause_music() {
    std::vector<float> out;
    for (const ClipStep& step : pause_music_steps()) step(out);
    return out;
}

// The tune's notes one a step (each a few ms: the whole loop at once held a phone's page for
// 60 ms), then the loop folded and levelled.
std::vector<ClipStep> pause_music_steps() {
    // Sixteen beats at 96 a minute (10 s): a pentatonic tune over a soft bass; the tails wrap to
    // the start so the loop has no seam.
    constexpr float beat = 60.0f / 96.0f, length = beat * 16;
    static constexpr int tune[16] = {72, 0, 76, 79, 81, 0, 79, 76, 74, 0, 76, 72, 69, 0, 72, 0};
    static constexpr int bass[4] = {48, 53, 45, 52};
    std::vector<ClipStep> steps;
    for (int i = 0; i < 16; ++i) {
        if (!tune[i]) continue;
        steps.emplace_back([i](std::vector<float>& all) {
            mix_in(all, pluck(note_hz(tune[i]), 1.1f, 0.5f), beat * i, 0.35f);
        });
    }
    for (int i = 0; i < 4; ++i) {
        steps.emplace_back([i](std::vector<float>& all) {
            mix_in(all, pluck(note_hz(bass[i]), beat * 4.0f, 0.2f), beat * 4.0f * i, 0.45f);
        });
        steps.emplace_back([i](std::vector<float>& all) {
            mix_in(all, pluck(note_hz(bass[i] + 19), beat * 2.0f, 0.1f), beat * (4.0f * i + 2.0f),
                   0.15f);
        });
    }
    steps.emplace_back([](std::vector<float>& all) {
        std::vector<float> out(static_cast<size_t>(samples_for(length)), 0.0f);
        for (size_t i = 0; i < all.size(); ++i) out[i % out.size()] += all[i];
        normalize(out, 0.55f);
        all = std::move(out);
    });
    return steps;
}

}  // namespace br::render::clips
