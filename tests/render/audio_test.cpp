// Sounds: every clip is synthesised and audible; the device falls back to a dummy and plays.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include "backend/audio/audio.hpp"
#include "backend/audio/clip_shelf.hpp"
#include "backend/audio/synth.hpp"

namespace br::render {
namespace {

// The shortest and longest length allowed, in seconds, both ends included.
struct ClipCase {
    const char* name;
    float min_s, max_s;
};

TEST(Synth, EveryClipIsAudibleBoundedAndOfSensibleLength) {
    const ClipCase cases[] = {
        {"shot_pistol", 0.2f, 1.0f},
        {"shot_heavy_pistol", 0.3f, 1.2f},
        {"shot_pump", 0.5f, 1.5f},
        {"shot_rifle", 0.4f, 1.5f},
        {"glass_break", 0.4f, 1.5f},
        {"wood_break", 0.2f, 1.0f},
        {"end_level", 0.5f, 3.0f},
        {"pause_music", 3.0f, 12.0f},
        {"clock_tick", 0.03f, 0.3f},
        {"click", 0.02f, 0.3f},
        {"coin", 0.2f, 1.0f},
        {"punch", 0.1f, 0.6f},
        {"win", 1.0f, 3.0f},
        {"lose", 1.0f, 3.0f},
        {"reward", 0.4f, 1.5f},
        {"star", 0.2f, 0.8f},
        {"glass_break_green", 0.4f, 1.5f},
        {"glass_break_red", 0.4f, 1.5f},
        {"glass_break_orange", 0.4f, 1.5f},
        {"glass_break_yellow", 0.4f, 1.5f},
        {"glass_break_blue", 0.4f, 1.5f},
        {"ricochet", 0.15f, 0.6f},
        {"win_sting", 0.8f, 2.0f},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> s = synthesize_clip(c.name);
        const float seconds = static_cast<float>(s.size()) / kSynthRate;
        EXPECT_GE(seconds, c.min_s);
        EXPECT_LE(seconds, c.max_s);
        float peak = 0, energy = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            energy += v * v;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GE(peak, 0.3f);
        EXPECT_GT(std::sqrt(energy / static_cast<float>(s.size())), 0.01f);
    }
    EXPECT_EQ(clip_names().size(), std::size(cases));
    EXPECT_TRUE(synthesize_clip("no_such_clip").empty());
}

TEST(Synth, PauseMusicLoopsWithoutAClick) {
    const std::vector<float> s = synthesize_clip("pause_music");
    ASSERT_GT(s.size(), 2u);
    // In a loop the first sample follows the last, so a large step between them would be heard as
    // a click.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
}

TEST(Synth, WavHeaderDescribesTheSamples) {
    const std::vector<unsigned char> wav = wav_from_samples({0.0f, 0.5f, -1.0f}, 22050);
    // A header of 44 bytes, then three samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // The rate is stored low byte first: 0x22 + 0x56 * 256 = 34 + 22016 = 22050.
    EXPECT_EQ(wav[24] | wav[25] << 8, 22050);
    // The second sample starts at byte 46. Full scale is 32767, so 0.5 gives 16383.5, rounded to
    // 16384, and -1.0 gives -32767.
    EXPECT_EQ(static_cast<std::int16_t>(wav[46] | wav[47] << 8), 16384);
    EXPECT_EQ(static_cast<std::int16_t>(wav[48] | wav[49] << 8), -32767);
}

TEST(Audio, NothingIsOpenedBeforeTheFirstSound) {
    // SDL's audio state is shared by the whole process, so this test needs any earlier one to have
    // closed its device.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    auto audio = Audio::open(nullptr);
    audio->set_master_volume(0.3f);
    audio->stop(1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "volume and stop need no device";
    audio->play("click", false, 1);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    audio.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closed with the last sound";
}

TEST(Audio, FallsBackToADummyDeviceWhenTheRealOneFails) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> log;
    // The callback holds a reference to `log`, which is declared first and so outlives `audio`.
    auto audio = Audio::open([&](const std::string& l) { log.push_back(l); });
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->silent());  // the device opens here, while the bad driver is asked for
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(audio->driver(), "dummy");
    EXPECT_TRUE(log.empty());
    audio->set_master_volume(0.5f);
    audio->play("glass_break", false, 1);
    audio->play("no_such_clip", false, 1);  // plays nothing
    audio->play("pause_music", true, 2);
    // Ends the looping music by the number it was started with; 99 was never started, and stopping
    // it must do no harm.
    audio->stop(2);
    audio->stop(99);
}

TEST(Audio, PlayedSoundReachesTheDevice) {
    // Named for this user and process: a file left by a run as another user (root, say) in the
    // shared temporary folder could be neither removed nor written here.
    const std::filesystem::path out =
        std::filesystem::path(::testing::TempDir()) /
        ("br_audio_" + std::to_string(::getuid()) + "_" + std::to_string(::getpid()) + ".raw");
    // Bytes left from an earlier run would otherwise count as sound heard now.
    std::filesystem::remove(out);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    auto audio = Audio::open(nullptr);
    // Asked while the variable is still set, since the driver is chosen when the device opens, not
    // in `Audio::open`.
    const std::string driver = audio->driver();
    unsetenv("SDL_AUDIODRIVER");
    if (driver != "disk") GTEST_SKIP() << "SDL has no disk audio driver here";
    audio->play("glass_break", false, 3);
    // The disk driver writes at playback speed: wait (up to a few seconds) for the sound.
    bool heard = false;
    // At most 60 waits of 50 ms, three seconds in all, ending early once the sound is found.
    for (int i = 0; i < 60 && !heard; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(out, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        int loud = 0;
        // The file is still being written while it is read, so it may end in half a sample; the
        // bound skips an odd last byte.
        for (size_t k = 0; k + 1 < bytes.size(); k += 2) {
            // The mask stops a signed low byte from spreading its sign over the high one. Bytes
            // 0x60 and 0xF0 give 0xF060, which as 16 bits is -4000.
            const int v = static_cast<std::int16_t>((bytes[k] & 0xff) | (bytes[k + 1] << 8));
            if (std::abs(v) > 2000) ++loud;
        }
        heard = loud > 100;
    }
    audio.reset();  // the device's file is closed before it goes
    std::filesystem::remove(out);
    EXPECT_TRUE(heard);
}

// The page makes its clips a step a frame and a sound's own clip when it comes first: a clip is
// made once, the pause tune over several steps into the same samples as made whole, and each
// stays where a playing channel points.
TEST(ClipShelf, MakesAClipAStepACallOrTheOneAskedForAndKeepsEachWhereItIs) {
    ClipShelf shelf;
    const Clip* glass = shelf.get("glass_break");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(shelf.made(), 1u);
    EXPECT_EQ(shelf.get("no_such_clip"), nullptr);
    EXPECT_EQ(shelf.made(), 1u);
    std::size_t calls = 0;
    for (std::size_t before = shelf.made(); shelf.make_next(); before = shelf.made()) {
        ++calls;
        EXPECT_LE(shelf.made(), before + 1) << "at most one clip a call";
    }
    EXPECT_EQ(shelf.made(), clip_names().size());
    EXPECT_GT(calls, clip_names().size() - 1) << "the pause tune takes several steps";
    EXPECT_EQ(shelf.get("glass_break"), glass);
    EXPECT_EQ(*shelf.get("pause_music"), clip_from_samples(synthesize_clip("pause_music")));
}

TEST(ClipShelf, ASoundAskedForWhileItsClipIsHalfMadeGetsTheWholeClip) {
    const std::vector<std::string>& names = clip_names();
    const auto tune = static_cast<std::size_t>(
        std::find(names.begin(), names.end(), "pause_music") - names.begin());
    ASSERT_LT(tune + 1, names.size());
    ClipShelf shelf;
    for (std::size_t i = 0; i < tune; ++i) shelf.make_next();  // the clips before it, a step each
    ASSERT_EQ(shelf.made(), tune);
    shelf.make_next();  // the tune's first step
    EXPECT_EQ(shelf.made(), tune) << "the tune is made over several steps";
    EXPECT_EQ(*shelf.get("pause_music"), clip_from_samples(synthesize_clip("pause_music")));
    EXPECT_EQ(shelf.made(), tune + 1);
    shelf.make_next();
    EXPECT_EQ(shelf.made(), tune + 2) << "the steps go on with the clip after it";
}

}  // namespace
}  // namespace br::render
