// Breaking glass: one crash and tinkles, pitched and given a voice of its own by the bottle's
// colour, so that a run of breaks does not sound like one sample played again.
#include <cmath>

#include "backend/audio/synth_clips.hpp"

namespace br::render::clips {

using namespace dsp;

std::vector<float> glass_break(float pitch, unsigned seed, GlassLayer layer) {
    Noise noise(seed);
    std::vector<float> out(static_cast<size_t>(samples_for(0.9f)), 0.0f);
    // The crash: bright noise, fast decay.
    Svf crash(6000.0f * std::fmin(pitch, 1.0f), 0.6f);  // higher, the filter would ring away
    for (size_t i = 0; i < static_cast<size_t>(samples_for(0.3f)); ++i) {
        const float t = time_of(static_cast<int>(i));
        crash.step(noise.next());
        out[i] += crash.high() * decay(t, 0.06f) * 0.9f * std::fmin(1.0f, t * 3000.0f);
    }
    // Tinkles: many small glass pieces ringing high, thinning out.
    for (int k = 0; k < 70; ++k) {
        const float at = 0.55f * std::pow(noise.uniform(), 2.0f);
        const float hz = (2200.0f + 6500.0f * noise.uniform()) * pitch;
        const float len = 0.02f + 0.09f * noise.uniform();
        mix_in(out, ping(hz, len), at, 0.25f + 0.35f * noise.uniform());
    }
    if (layer) mix_in(out, layer(noise), 0.0f, 1.0f);
    normalize(out, 0.9f);
    return out;
}

namespace {

// Green: a thick bottle's hollow knock as it bursts.
std::vector<float> hollow_knock(Noise& noise) {
    Svf body(380.0f, 4.0f);
    std::vector<float> out(static_cast<size_t>(samples_for(0.25f)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        body.step(noise.next());
        out[i] = (body.band() * 0.5f + std::sin(2 * kPi * 420.0f * t) * 0.7f) * decay(t, 0.06f);
    }
    return out;
}

// Red: two bell partials that ring on under the tinkles.
std::vector<float> chime(Noise&) {
    std::vector<float> out(static_cast<size_t>(samples_for(0.8f)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        out[i] = (std::sin(2 * kPi * 1870.0f * t) * 0.9f +
                  std::sin(2 * kPi * 2710.0f * t) * 0.5f * decay(t, 0.12f)) *
                 decay(t, 0.22f) * std::fmin(1.0f, t * 3000.0f);
    }
    return out;
}

// Orange: grit, a fast crackle of small bursts as the pieces grind.
std::vector<float> crunch(Noise& noise) {
    Svf grit(3200.0f, 1.2f);
    std::vector<float> out(static_cast<size_t>(samples_for(0.22f)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        grit.step(noise.next());
        const float burst = decay(std::fmod(t, 0.017f), 0.0035f);
        out[i] = grit.band() * burst * decay(t, 0.08f) * 1.6f;
    }
    return out;
}

// Yellow: a fine high shimmer of dust-sized pieces.
std::vector<float> shimmer(Noise& noise) {
    std::vector<float> out;
    for (int k = 0; k < 60; ++k) {
        const float at = 0.6f * noise.uniform();
        mix_in(out, ping(7500.0f + 4000.0f * noise.uniform(), 0.012f), at,
               0.18f * (1.0f - at / 0.7f));
    }
    return out;
}

// Blue: a deep glassy ring, as of a wine glass struck.
std::vector<float> deep_ring(Noise&) {
    std::vector<float> out(static_cast<size_t>(samples_for(0.85f)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        const float beat = 1.0f + 0.25f * std::sin(2 * kPi * 4.0f * t);
        out[i] = (std::sin(2 * kPi * 640.0f * t) * 0.45f +
                  std::sin(2 * kPi * 980.0f * t) * 0.18f * decay(t, 0.15f)) *
                 beat * decay(t, 0.28f) * std::fmin(1.0f, t * 2000.0f);
    }
    return out;
}

}  // namespace

std::vector<float> glass_break_green() {
    return glass_break(0.86f, 81, hollow_knock);
}
std::vector<float> glass_break_red() {
    return glass_break(1.0f, 83, chime);
}
std::vector<float> glass_break_orange() {
    return glass_break(0.93f, 85, crunch);
}
std::vector<float> glass_break_yellow() {
    return glass_break(1.17f, 87, shimmer);
}
std::vector<float> glass_break_blue() {
    return glass_break(0.78f, 89, deep_ring);
}

}  // namespace br::render::clips
