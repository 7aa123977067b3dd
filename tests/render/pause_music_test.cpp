// The pause music as the speaker plays it, recorded by SDL's disk driver: pausing again and again
// (from the button, from leaving the screen, across a restart) plays one loop at one loudness, and
// resuming silences it.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/host.hpp"
#include "app/screen_presence.hpp"
#include "app/window_input.hpp"
#include "backend/audio/audio.hpp"
#include "level/pause_resume.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"

namespace br {
namespace {

namespace fs = std::filesystem;

// The disk driver's file: float32 stereo, written at playback speed.
class Recording {
public:
    Recording()
        : path_(fs::path(::testing::TempDir()) / ("br_pause_music_" + std::to_string(::getuid()) +
                                                  "_" + std::to_string(::getpid()) + ".raw")) {
        fs::remove(path_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    }
    ~Recording() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ec;
        fs::remove(path_, ec);
    }
    std::uintmax_t bytes() const {
        std::error_code ec;
        const auto n = fs::file_size(path_, ec);
        return ec ? 0 : n;
    }
    // Root mean square of what was written between two sizes of the file.
    double rms(std::uintmax_t from, std::uintmax_t to) const {
        std::ifstream in(path_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<float> samples((to - from) / sizeof(float));
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(float)));
        double sum = 0;
        for (float s : samples) sum += static_cast<double>(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }

private:
    fs::path path_;
};

// What the speaker played over `seconds` of real time, the first tenth left out (the device's
// buffer still holds what came before).
double loudness_over(const Recording& rec, double seconds) {
    using namespace std::chrono;
    std::this_thread::sleep_for(duration<double>(0.1));
    const auto from = rec.bytes();
    std::this_thread::sleep_for(duration<double>(seconds));
    return rec.rms(from, rec.bytes());
}

class PauseMusic : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::instance().reset_statics();
        audio_ = render::Audio::open(nullptr);
        if (audio_->driver() != "disk") GTEST_SKIP() << "SDL has no disk audio driver here";
        speaker_ = std::make_unique<SpeakerSink>(*audio_);
        HostOptions options;
        options.temporary_store = true;
        options.audio = speaker_.get();
        host_ = std::make_unique<Host>(options);
        start_level();
    }
    void TearDown() override {
        host_.reset();
        audio_.reset();  // closes the file before the recording goes
    }
    void start_level() {
        Engine& e = host_->engine();
        e.prefs().set_string("level_name", "level_1");
        e.prefs().set_int("level_num", 1);
        start_scene(e, "main_scene");
        frames(3);
        buttons().Instruction_panel();
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host_->engine().frame(1.0f / 60);
    }
    pause_resume& buttons() {
        auto* b = dynamic_cast<pause_resume*>(host_->engine().find_component("pause_resume"));
        EXPECT_NE(b, nullptr);
        return *b;
    }
    void pause_by_button() {
        buttons().pause_game();
        host_->ads().close_fullscreen();  // the interstitial the pause asks for
        frames(2);
    }
    void resume() {
        buttons().resume_game();
        frames(2);
    }

    Recording recording_;
    std::unique_ptr<render::Audio> audio_;
    std::unique_ptr<SpeakerSink> speaker_;
    std::unique_ptr<Host> host_;
};

TEST_F(PauseMusic, EveryWayOfPausingPlaysOneLoopAndResumeSilencesIt) {
    pause_by_button();
    const double once = loudness_over(recording_, 0.5);
    ASSERT_GT(once, 0.005) << "the pause music is heard";
    resume();
    EXPECT_LT(loudness_over(recording_, 0.3), once * 0.05) << "resume silences it";

    // Paused twice over (the button, then the player leaving and coming back), then again after
    // a restart has built the scene anew.
    pause_by_button();
    ScreenPresence presence;
    presence.set_away(ScreenPresence::Away::Hidden, true);
    presence.set_away(ScreenPresence::Away::Hidden, false);
    presence.on_return(host_->engine());
    frames(2);
    buttons().pause_game();
    host_->ads().close_fullscreen();
    frames(2);
    const double again = loudness_over(recording_, 0.5);
    EXPECT_LT(again, once * 1.3) << "a second play of the loop does not stack on the first";
    EXPECT_GT(again, once * 0.7);
    resume();
    EXPECT_LT(loudness_over(recording_, 0.3), once * 0.05);

    buttons().restart_level();
    frames(2);
    start_level();
    pause_by_button();
    const double restarted = loudness_over(recording_, 0.5);
    EXPECT_LT(restarted, once * 1.3) << "nothing of the last scene's loop is left playing";
    resume();
    EXPECT_LT(loudness_over(recording_, 0.3), once * 0.05);
}

TEST(AudioSourceVoices, EverySourceAndEveryCopyHasItsOwnPositiveVoice) {
    std::vector<std::unique_ptr<AudioSource>> sources;
    std::set<int> voices;
    for (int i = 0; i < 500; ++i) {
        sources.push_back(std::make_unique<AudioSource>());
        sources.push_back(std::make_unique<AudioSource>(*sources.back()));  // a template's copy
    }
    for (const auto& s : sources) {
        EXPECT_GT(s->voice(), 0);
        voices.insert(s->voice());
    }
    EXPECT_EQ(voices.size(), sources.size());
    EXPECT_EQ(sources[0]->voice(), sources[0]->voice()) << "a source keeps its voice";
}

}  // namespace
}  // namespace br
