// What the shot and the breaks sound like, measured on the synthesised clips: the weight of a shot
// below 300 Hz, breaks that differ from bottle to bottle, a win sting that swells after its run.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/audio/synth.hpp"

namespace br::render {
namespace {

std::vector<float> first(const std::string& clip, float seconds) {
    std::vector<float> s = synthesize_clip(clip);
    s.resize(std::min(s.size(), static_cast<std::size_t>(seconds * kSynthRate)));
    return s;
}

// The share of the energy below `hz`: the low bins of the discrete Fourier transform against the
// whole energy (Parseval), so only the few low bins need computing.
double share_below(const std::vector<float>& s, double hz) {
    const double n = static_cast<double>(s.size());
    double total = 0;
    for (float v : s) total += static_cast<double>(v) * v;
    double low = 0;
    for (int k = 0; k < static_cast<int>(hz * n / kSynthRate); ++k) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double a = 2.0 * M_PI * k * static_cast<double>(i) / n;
            re += s[i] * std::cos(a);
            im -= s[i] * std::sin(a);
        }
        low += (k == 0 ? 1.0 : 2.0) * (re * re + im * im) / n;
    }
    return total > 0 ? low / total : 0.0;
}

double correlation(const std::vector<float>& a, const std::vector<float>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

// Sign changes a second: how high a sound sits.
double crossings_per_second(const std::vector<float>& s) {
    int changes = 0;
    for (std::size_t i = 1; i < s.size(); ++i) changes += (s[i - 1] < 0) != (s[i] < 0);
    return changes * static_cast<double>(kSynthRate) / static_cast<double>(s.size());
}

TEST(SoundShape, EveryShotHasMostOfItsFirstTenthOfASecondBelow300Hz) {
    for (const char* shot : {"shot_pistol", "shot_heavy_pistol", "shot_pump", "shot_rifle"}) {
        SCOPED_TRACE(shot);
        EXPECT_GE(share_below(first(shot, 0.1f), 300.0), 0.85);
    }
}

TEST(SoundShape, EachBottleColourBreaksWithASoundOfItsOwn) {
    const std::vector<std::string> breaks = {"glass_break",        "glass_break_green",
                                             "glass_break_red",    "glass_break_orange",
                                             "glass_break_yellow", "glass_break_blue"};
    std::vector<std::vector<float>> heads;
    std::vector<double> pitch;
    for (const std::string& b : breaks) {
        heads.push_back(first(b, 0.5f));
        ASSERT_FALSE(heads.back().empty()) << b;
        pitch.push_back(crossings_per_second(heads.back()));
    }
    for (std::size_t i = 0; i < breaks.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_LT(std::fabs(correlation(heads[i], heads[j])), 0.5)
                << breaks[i] << " and " << breaks[j] << " are one sound";
    const auto [low, high] = std::minmax_element(pitch.begin(), pitch.end());
    EXPECT_GE(*high / *low, 1.2) << "the breaks sit at different pitches";
}

TEST(SoundShape, TheWinStingSwellsAfterItsRunAndDiesAway) {
    const std::vector<float> s = synthesize_clip("win_sting");
    ASSERT_GT(s.size(), static_cast<std::size_t>(kSynthRate));
    auto peak_in = [&](float from, float to) {
        float peak = 0;
        for (std::size_t i = static_cast<std::size_t>(from * kSynthRate);
             i < std::min(s.size(), static_cast<std::size_t>(to * kSynthRate)); ++i)
            peak = std::max(peak, std::fabs(s[i]));
        return peak;
    };
    const float run = peak_in(0.0f, 0.17f), chord = peak_in(0.18f, 0.5f);
    const float tail = peak_in(static_cast<float>(s.size()) / kSynthRate - 0.1f, 10.0f);
    EXPECT_GT(chord, run) << "the chord lands louder than the notes leading to it";
    EXPECT_GT(run, 0.1f);
    EXPECT_LT(tail, 0.1f * chord) << "it dies away rather than stopping short";
}

}  // namespace
}  // namespace br::render
