// Shots, breaking wood, a ricochet, and the short UI and hit sounds.
#include <cmath>

#include "backend/audio/synth_clips.hpp"
#include "backend/audio/synth_dsp.hpp"

namespace br::render::clips {

using namespace dsp;

namespace {

// Builds shots, impacts and short interface sounds one sample at a time. The usual recipe is
// seeded noise through a filter plus sine tones, each shaped by an exponential decay, with
// levelling as the last step because the layers can add up past 1. Fixed seeds make a clip come
// out the same at each build. Some builders mix in the finished output of others and then level
// the sum again.
constexpr float kThump = 1.7f;

// The shot's weight in the chest: a sine that drops from a punch to a boom, with a little rumble
// of low noise under it.
float thump(float t, float& phase, Svf& rumble, float n) {
    // The pitch slides from 178 Hz towards 58 Hz, so phase is summed step by step; computing it
    // from t times the current pitch would distort the slide. The caller keeps phase and filter
    // between calls and must call once per sample, in order.
    phase += 2.0f * kPi * (58.0f + 120.0f * decay(t, 0.03f)) / kSynthRate;
    rumble.step(n);
    // Reaches full level after about 1.1 ms, so the sound does not start with a jump.
    const float attack = std::fmin(1.0f, t * 900.0f);
    return attack * (std::sin(phase) * decay(t, 0.075f) + rumble.low() * 3.0f * decay(t, 0.05f));
}

}  // namespace

// One noise value per sample feeds the body, crack and rumble filters, so these layers move
// together as one blast. A falling tone and the thump add the low end.
std::vector<float> gunshot(float body_hz, float cutoff_hz, float length, float crack,
                           unsigned seed) {
    Noise noise(seed);
    Svf body_filter(cutoff_hz, 0.7f), crack_filter(5000.0f, 0.8f), rumble(160.0f, 0.7f);
    std::vector<float> out(static_cast<size_t>(samples_for(length)));
    float phase = 0, thump_phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        const float n = noise.next();
        // The cutoff closes from its full value towards 30 percent, 3200 to 960 Hz for the pistol,
        // so the blast dulls as it fades. Retuning keeps the filter's state, so the sound stays
        // continuous.
        body_filter.tune(cutoff_hz * (0.3f + 0.7f * decay(t, 0.05f)), 0.7f);
        body_filter.step(n);
        crack_filter.step(n);
        phase += 2.0f * kPi * body_hz * (0.45f + 0.55f * decay(t, 0.04f)) / kSynthRate;
        const float attack = std::fmin(1.0f, t * 2000.0f);
        // Tying the body's decay to the length leaves about 1 percent of it at the end: for 0.35 s
        // the time constant is 77 ms.
        out[i] = attack * (body_filter.low() * 1.6f * decay(t, length * 0.22f) +
                           crack * crack_filter.high() * decay(t, 0.012f) +
                           0.9f * std::sin(phase) * decay(t, 0.09f)) +
                 kThump * thump(t, thump_phase, rumble, n);
    }
    // Adds two delays, 0.18 s, to the length, and must run before levelling because the repeats
    // add to the signal.
    echo(out, 0.09f, 0.22f, 2);
    normalize(out, 0.95f);
    return out;
}

namespace {

// Pump action sound: one short metallic clack.
std::vector<float> clack(unsigned seed, float pitch) {
    Noise noise(seed);
    // The high Q makes the noise ring around the pitch, which gives a metallic note instead of a
    // hiss.
    Svf f(pitch, 6.0f);
    std::vector<float> out(static_cast<size_t>(samples_for(0.06f)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        f.step(noise.next());
        out[i] = f.band() * decay(t, 0.012f);
    }
    return out;
}

}  // namespace

std::vector<float> pump_gun() {
    std::vector<float> out = gunshot(70.0f, 1900.0f, 0.5f, 0.6f, 51);
    // The shot with its echoes lasts 0.68 s, so this clack falls in its tail; the next one ends at
    // 0.70 s and lengthens the clip slightly.
    mix_in(out, clack(3, 2600.0f), 0.5f, 0.5f);
    mix_in(out, clack(5, 1900.0f), 0.64f, 0.6f);
    normalize(out, 0.95f);
    return out;
}

std::vector<float> wood_break() {
    Noise noise(91);
    Svf snap(1100.0f, 1.5f);
    std::vector<float> out(static_cast<size_t>(samples_for(0.4f)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        snap.step(noise.next());
        // Splinters: a few fast re-triggers in the first tenth of a second.
        const float crackle = decay(std::fmod(t, 0.023f), 0.004f) * (t < 0.1f ? 1.0f : 0.0f);
        // The crackle's decay restarts every 23 ms, at 0, 23, 46, 69 and 92 ms, giving five bursts
        // before the 0.1 s gate closes.
        out[i] = snap.band() * (decay(t, 0.08f) + crackle * 0.8f) +
                 0.7f * std::sin(2 * kPi * 170.0f * t) * decay(t, 0.05f);
    }
    normalize(out, 0.9f);
    return out;
}

// A bullet glancing off: a thin whine falling away after a hard tick.
std::vector<float> ricochet() {
    Noise noise(61);
    Svf tick(2500.0f, 2.0f);
    std::vector<float> out(static_cast<size_t>(samples_for(0.38f)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        tick.step(noise.next());
        phase += 2.0f * kPi * (1300.0f + 2100.0f * decay(t, 0.09f)) / kSynthRate;
        // The inner 31 Hz sine shifts the phase by up to 0.6 radians, which wavers the pitch by
        // about 19 Hz each way as it falls from 3400 towards 1300 Hz.
        const float whine = std::sin(phase + 0.6f * std::sin(2.0f * kPi * 31.0f * t));
        out[i] = tick.band() * decay(t, 0.008f) * 1.5f +
                 whine * std::fmin(1.0f, t * 250.0f) * decay(t, 0.1f) * 0.5f;
    }
    normalize(out, 0.55f);
    return out;
}

std::vector<float> clock_tick() {
    Noise noise(5);
    Svf f(3200.0f, 5.0f);
    std::vector<float> out(static_cast<size_t>(samples_for(0.08f)));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        f.step(noise.next());
        // This tone has a fixed pitch, so it can be taken straight from t without a running phase.
        out[i] =
            f.band() * decay(t, 0.006f) + 0.5f * std::sin(2 * kPi * 1800.0f * t) * decay(t, 0.01f);
    }
    normalize(out, 0.7f);
    return out;
}

std::vector<float> click() {
    std::vector<float> out(static_cast<size_t>(samples_for(0.06f)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        phase += 2 * kPi * (800.0f + 600.0f * decay(t, 0.01f)) / kSynthRate;
        // The ramp is over in 0.25 ms, about 11 samples, which keeps the click sharp.
        out[i] = std::sin(phase) * decay(t, 0.012f) * std::fmin(1.0f, t * 4000.0f);
    }
    normalize(out, 0.6f);
    return out;
}

std::vector<float> coin() {
    std::vector<float> out;
    mix_in(out, chip(note_hz(83), 0.08f, 0.0f), 0.0f, 0.6f);
    std::vector<float> high = chip(note_hz(88), 0.4f, 0.0f);
    // The chip tone holds its level between its soft edges, so the ringing fade has to be applied
    // here.
    for (size_t i = 0; i < high.size(); ++i) high[i] *= decay(time_of(static_cast<int>(i)), 0.12f);
    // Starts 5 ms before the first note's 0.08 s is up, so no gap opens between them.
    mix_in(out, high, 0.075f, 0.6f);
    normalize(out, 0.6f);
    return out;
}

// A prize taken: a rising run of bright notes with a coin's ring on top.
std::vector<float> reward() {
    std::vector<float> out;
    const int notes[] = {76, 79, 83, 88};
    for (int i = 0; i < 4; ++i)
        mix_in(out, pluck(note_hz(notes[i]), 0.35f, 0.8f), 0.07f * static_cast<float>(i), 0.5f);
    // The coin is already levelled to 0.6, so it enters here with a peak of 0.3, after the last
    // note has started at 0.21 s.
    mix_in(out, coin(), 0.3f, 0.5f);
    normalize(out, 0.6f);
    return out;
}

// One star of a result lighting up: a short high bell.
std::vector<float> star() {
    std::vector<float> out;
    mix_in(out, pluck(note_hz(93), 0.45f, 1.0f), 0.0f, 0.6f);
    // A quieter note a fifth above the first, 30 ms late, heard as part of the same bell.
    mix_in(out, pluck(note_hz(100), 0.3f, 0.6f), 0.03f, 0.25f);
    normalize(out, 0.5f);
    return out;
}

std::vector<float> punch() {
    Noise noise(13);
    Svf f(700.0f, 0.8f);
    std::vector<float> out(static_cast<size_t>(samples_for(0.25f)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = time_of(static_cast<int>(i));
        f.step(noise.next());
        phase += 2 * kPi * (45.0f + 60.0f * decay(t, 0.03f)) / kSynthRate;
        // No attack ramp is needed: the sine starts close to zero and the filter's low output is
        // zero on its first step.
        out[i] = std::sin(phase) * decay(t, 0.07f) + f.low() * 2.0f * decay(t, 0.03f);
    }
    normalize(out, 0.9f);
    return out;
}

}  // namespace br::render::clips
