// The game's back on every kind of screen (the phone's back gesture, the browser's back button,
// Escape), and the vibration pulses a level asks for with their setting.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/back_action.hpp"
#include "app/haptics.hpp"
#include "app/host.hpp"
#include "app/scene_view.hpp"
#include "app/script.hpp"
#include "app/window_input.hpp"
#include "level/Gun.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"
#include "progress/switches.hpp"

namespace br {
namespace {

// These are macros, not constants, so that the compiler joins them with the literals written after
// them. Each ends in a newline, which lets a case simply add its own lines. MENU closes the daily
// window, which would otherwise be what back acts on.
#define MENU \
    "pref set int Privacy 1\nload 1\nseconds 0.5\npress DailyRewardsInterface.buttonCloseWindow\n"
// Stops with the instruction panel still open; IN_PLAY goes one step further and closes it.
#define LEVEL                                                                         \
    "pref set string level_name level_1\npref set int level_num 1\nload main_scene\n" \
    "frames 2\n"
#define IN_PLAY LEVEL "press pause_resume.Instruction_panel\nframes 2\n"

// Drives a whole Host with script lines and then asks the built view which button back would
// press. Tests that need the real key path send Escape through WindowInput instead.
class GameScreens : public ::testing::Test {
protected:
    // The statics belong to the process, not to the host, so values from an earlier test would
    // otherwise reach this one.
    GameScreens() : host_(options()), runner_(host_) { ClassRegistry::instance().reset_statics(); }
    // Static because it is called in the initializer list, before any member exists.
    static HostOptions options() {
        HostOptions o;
        o.temporary_store = true;
        return o;
    }
    void run(const std::string& script) {
        // Ads are off by default so that none covers the screen under test. The lines run in
        // order, so a script can still turn them on for itself.
        std::istringstream lines("ad interstitial off\nad video-interstitial off\n" + script);
        std::string line;
        while (std::getline(lines, line)) {
            auto words = split_words(line);
            ASSERT_TRUE(words) << line;
            if (words->empty()) continue;
            // execute() answers with an empty string on success, so a failed step shows its
            // message and its line. The assertion ends only run(), not the test that called it.
            ASSERT_EQ(runner_.execute(*words), "") << line;
        }
        // The buttons are looked up in the view, which must be rebuilt to match the screen the
        // script ended on.
        view_.build(host_.engine(), host_.ads(), nullptr);
    }
    // What back presses now, as the first operation (or object name) of the button.
    std::string back_target() {
        Button* b = back_button(host_.engine(), view_);
        if (!b) return "";
        // A button without bindings is known by its object's name, since front() on an empty list
        // is not allowed.
        return b->bindings.empty() ? b->object().name : b->bindings.front().name();
    }
    // One frame of the window with Escape down, then one to carry the press out.
    void press_escape() {
        render::InputFrame in;
        in.window = {540, 960};
        in.escape = true;
        input_.apply(in);
        host_.engine().frame(1.0f / 60);
        view_.build(host_.engine(), host_.ads(), nullptr);
        host_.engine().frame(1.0f / 60);
        // Leaves the view matching the new screen, so a following press_escape() or back_target()
        // does not work on the old one.
        view_.build(host_.engine(), host_.ads(), nullptr);
    }

    // The host is declared first because the runner and the input are built from it, and members
    // are built in declaration order.
    Host host_;
    ScriptRunner runner_;
    SceneView view_;
    WindowInput input_{host_, view_};
};

TEST_F(GameScreens, BackPressesTheButtonThePlayerExpectsOnEachScreen) {
    struct Case {
        const char* screen;
        const char* script;
        const char* back;  // "" where back does nothing
    };
    const Case cases[] = {
        {"main panel", MENU, "start_game.quit_panel"},
        {"quit dialog", MENU "press start_game.quit_panel\nframes 1\n", "start_game.quit_no"},
        {"settings", MENU "press start_game.Settings\nframes 1\n", "start_game.Scross"},
        {"coin panel", MENU "press start_game.coins_purchase\nframes 1\n", "start_game.cross"},
        {"gun panel", MENU "press start_game.level_selection\nframes 2\n", "start_game.back"},
        {"level list",
         MENU "press start_game.level_selection\nframes 1\npress start_game.wildWest\nframes 2\n",
         "start_game.backfromwildWest"},
        {"daily window", "pref set int Privacy 1\nload 1\nseconds 0.5\n", "buttonCloseWindow"},
        {"instructions", LEVEL, ""},
        {"in play", IN_PLAY, "pause_resume.pause_game"},
        {"paused", IN_PLAY "press pause_resume.pause_game\nframes 1\n", "pause_resume.resume_game"},
        {"level failed", IN_PLAY "set complete_failed.timeleft 0\nframes 2\nseconds 1.1\n", ""},
        {"enemy level list",
         "load starterMenueScene\nframes 1\npress MainSelectionMenuePanel.PlayGame\nframes 1\n",
         "MainSelectionMenuePanel.Got_Main_Menue"},
    };
    for (const Case& c : cases) {
        // All rows share one host, so the statics go back to their start before each script loads
        // its own scene.
        ClassRegistry::instance().reset_statics();
        run(c.script);
        EXPECT_EQ(back_target(), c.back) << c.screen;
        // The "no" button must be found on the quit dialog and on no other row, not merely be
        // present when expected.
        EXPECT_EQ(quit_no_button(host_.engine(), view_) != nullptr,
                  std::string(c.screen) == "quit dialog")
            << c.screen;
    }
}

TEST_F(GameScreens, EscapePausesResumesAndNeverLeavesTheLevel) {
    run(IN_PLAY);
    press_escape();
    // Paused is checked as a very small time scale, not as exactly zero; resuming must bring back
    // exactly 1.
    EXPECT_LT(host_.engine().time_scale(), 0.01f) << "paused";
    press_escape();
    EXPECT_EQ(host_.engine().time_scale(), 1.0f) << "resumed";
    EXPECT_EQ(host_.engine().scene()->name(), "main_scene");
    EXPECT_FALSE(host_.engine().quit_requested());
}

TEST_F(GameScreens, EscapeOnTheMainPanelAsksBeforeQuittingAndAgainTakesTheQuestionBack) {
    run(MENU);
    press_escape();
    EXPECT_EQ(back_target(), "start_game.quit_no") << "the quit dialog is up";
    press_escape();
    EXPECT_EQ(back_target(), "start_game.quit_panel") << "and gone again";
    EXPECT_FALSE(host_.engine().quit_requested());
}

TEST_F(GameScreens, BackClosesAFullScreenAdFirst) {
    // This line comes after the one run() adds, so the interstitial is on by the time pause asks
    // for it.
    run(IN_PLAY "ad interstitial on\npress pause_resume.pause_game\nframes 1\n");
    ASSERT_TRUE(host_.ads().fullscreen_showing());
    press_escape();
    EXPECT_FALSE(host_.ads().fullscreen_showing());
    // Had the same press also reached the panel's resume button, the time scale would be back at
    // 1.
    EXPECT_LT(host_.engine().time_scale(), 0.01f) << "the pause panel stays under the ad";
}

TEST_F(GameScreens, AShotPulsesShortlyABreakLongerAndNeitherWhenSwitchedOff) {
    run(IN_PLAY);
    HapticsWatch watch;
    // The first call meets a level whose bullets have just been set, and must take that as its
    // starting point.
    EXPECT_EQ(watch.after_frame(host_.engine()), Pulse::None) << "the level's bullets are no shot";
    run("axes 0 30\nframes 1\npress Gun.shoot\n");  // up, into the sky
    EXPECT_EQ(watch.after_frame(host_.engine()), Pulse::Shot);
    // Asked again with no new shot, the watch stays silent: a pulse is given once.
    EXPECT_EQ(watch.after_frame(host_.engine()), Pulse::None);
    // Undoes the upward turn before aiming. The shot and the break fall together here, and the one
    // answer is Break, not Shot.
    run("axes 0 -30\nframes 1\naim bottle\nframes 1\npress Gun.shoot\n");
    EXPECT_EQ(watch.after_frame(host_.engine()), Pulse::Break) << "a shot that broke a bottle";
    EXPECT_EQ(pulse_ms(Pulse::Shot), kShotPulseMs);
    EXPECT_GT(kBreakPulseMs, kShotPulseMs);

    run("set Gun.num_shot 20\n");  // bullets handed out (the extra-shots reward) are no shot
    EXPECT_EQ(watch.after_frame(host_.engine()), Pulse::None);
    set_vibration(host_.prefs(), false);
    // The same steps gave a pulse above, so the silence comes from the switch.
    run("aim bottle\nframes 1\npress Gun.shoot\n");
    EXPECT_EQ(watch.after_frame(host_.engine()), Pulse::None);
    EXPECT_EQ(host_.prefs().get_int(keys::vibration), 0);
}

TEST_F(GameScreens, TheVibrationSwitchIsSavedAndShownOnOrOff) {
    run(MENU "press start_game.Settings\nframes 1\n");
    EXPECT_TRUE(vibration_on(host_.prefs())) << "on for a player who never touched it";
    // The label is read after a frame, but the saved value right after the second press, so saving
    // does not wait for one.
    run("expect vibration_setting.label ON\npress vibration_setting.toggle\nframes 1\n"
        "expect vibration_setting.label OFF\nexpect pref.vibration 0\n"
        "press vibration_setting.toggle\nexpect pref.vibration 1\n");
}

}  // namespace
}  // namespace br
