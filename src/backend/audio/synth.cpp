// Clip names to builders, WAV packing, and the shared normalise and echo steps.
#include "backend/audio/synth.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "backend/audio/synth_clips.hpp"
#include "backend/audio/synth_dsp.hpp"

namespace br::render {

namespace dsp {

// Turns a clip name into mono float samples through one table of builder functions, and packs such
// samples into WAV bytes. Name lookup, step lists and the list of names all read that table, so an
// entry added there appears in each of them. Most of the work happens in the builders, which call
// the echo and levelling steps here to finish; levelling comes last because echoes can raise the
// peak.
void normalize(std::vector<float>& s, float peak) {
    float max = 0;
    for (float v : s) max = std::fmax(max, std::fabs(v));
    // A silent or empty buffer has no peak to scale from; leaving now avoids a division by zero.
    if (max <= 0) return;
    for (float& v : s) v *= peak / max;
}

void echo(std::vector<float>& s, float delay, float feedback, int repeats) {
    const size_t d = static_cast<size_t>(samples_for(delay));
    const size_t original = s.size();
    // The repeat count only sets how long the tail is. How loud the repeats are comes from the
    // feedback below.
    s.resize(original + d * static_cast<size_t>(repeats), 0.0f);
    // Running forward in place lets each sample read one that already holds its echoes. With
    // feedback 0.22, a spike comes back at 0.22 and then 0.048; sources past the original end are
    // cut by a further 0.6.
    for (size_t i = d; i < s.size(); ++i)
        s[i] += s[i - d] * feedback * (i - d < original ? 1.0f : 0.6f);
}

}  // namespace dsp

namespace {

const std::map<std::string, std::function<std::vector<float>()>>& builders() {
    using namespace clips;
    static const std::map<std::string, std::function<std::vector<float>()>> table = {
        {"shot_pistol", [] { return gunshot(120.0f, 3200.0f, 0.35f, 0.5f, 11); }},
        {"shot_heavy_pistol", [] { return gunshot(80.0f, 2200.0f, 0.55f, 0.4f, 23); }},
        {"shot_pump", pump_gun},
        {"shot_rifle", [] { return gunshot(95.0f, 4500.0f, 0.7f, 1.0f, 37); }},
        {"glass_break", [] { return glass_break(1.0f, 77, nullptr); }},
        {"glass_break_green", glass_break_green},
        {"glass_break_red", glass_break_red},
        {"glass_break_orange", glass_break_orange},
        {"glass_break_yellow", glass_break_yellow},
        {"glass_break_blue", glass_break_blue},
        {"ricochet", ricochet},
        {"wood_break", wood_break},
        {"end_level", end_level},
        {"pause_music", pause_music},
        {"clock_tick", clock_tick},
        {"click", click},
        {"coin", coin},
        {"reward", reward},
        {"star", star},
        {"punch", punch},
        {"win", win},
        {"win_sting", win_sting},
        {"lose", lose},
    };
    return table;
}

// Low byte first whatever the host's byte order, as WAV requires: 44100 (0xAC44) goes out as 44 AC
// 00 00.
void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put_u16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

}  // namespace

std::vector<float> synthesize_clip(const std::string& name) {
    const auto it = builders().find(name);
    if (it == builders().end()) return {};
    return it->second();
}

std::vector<ClipStep> clip_steps(const std::string& name) {
    // Must come before the table lookup, whose entry for this name would build the whole tune in a
    // single step.
    if (name == "pause_music") return clips::pause_music_steps();
    const auto it = builders().find(name);
    if (it == builders().end()) return {};
    // The step holds its own copy of the builder and replaces whatever the buffer held.
    return {[build = it->second](std::vector<float>& samples) { samples = build(); }};
}

const std::vector<std::string>& clip_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // Names come out in the map's sorted order, not in the order the table lists them.
        for (const auto& [name, build] : builders()) out.push_back(name);
        return out;
    }();
    return names;
}

std::vector<unsigned char> wav_from_samples(const std::vector<float>& samples, int rate) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + data_bytes);
    for (char c : {'R', 'I', 'F', 'F'}) out.push_back(static_cast<unsigned char>(c));
    // This size leaves out its own four bytes and the RIFF tag: the 44-byte header less 8.
    put_u32(out, 36 + data_bytes);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        out.push_back(static_cast<unsigned char>(c));
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<std::uint32_t>(rate));
    put_u32(out, static_cast<std::uint32_t>(rate) * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    for (char c : {'d', 'a', 't', 'a'}) out.push_back(static_cast<unsigned char>(c));
    put_u32(out, data_bytes);
    for (float s : samples) {
        // Without the clamp, 1.5 would scale to about 49150 and not fit 16 bits. Full scale is
        // 32767 either way.
        const float clamped = std::fmax(-1.0f, std::fmin(1.0f, s));
        put_u16(out, static_cast<std::uint16_t>(
                         static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

}  // namespace br::render
