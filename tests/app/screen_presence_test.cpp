// Leaving the screen and coming back: which events take the game away, when the host hears of it,
// and what coming back does to a level in play, a paused level and a menu.
#include <vector>

#include <gtest/gtest.h>

#include "app/host.hpp"
#include "app/screen_presence.hpp"
#include "level/pause_resume.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {
namespace {

using Change = ScreenPresence::Change;
using Event = render::ScreenEvent;

// Tests leaving and returning in two parts. ScreenPresence turns a poll's window events, or
// reasons set directly, into one pending change that take_change() hands over and clears. The
// ComingBack tests then call ScreenPresence::on_return() on a running engine and look at the pause
// panel, the time scale and the ad requests. A level in play gets paused, while an instruction
// panel, a paused level and a menu are left as they were.
struct EventCase {
    const char* what;
    std::vector<Event> events;  // one poll's worth
    Change change;
    bool on_screen;
};

TEST(ScreenPresence, EachPollsEventsInTheirOrder) {
    const EventCase cases[] = {
        {"nothing happened", {}, Change::None, true},
        {"focus lost", {Event::FocusLost}, Change::Left, false},
        {"minimised", {Event::Minimised}, Change::Left, false},
        {"unmapped", {Event::Hidden}, Change::Left, false},
        {"gone and back within one poll", {Event::Hidden, Event::Shown}, Change::Returned, true},
        {"back, then gone again", {Event::FocusGained, Event::FocusLost}, Change::Left, false},
        {"shown at start", {Event::Shown, Event::FocusGained}, Change::None, true},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new presence counts as on screen, so Shown and FocusGained at the start are no return.
        ScreenPresence presence;
        render::InputFrame in;
        in.screen = c.events;
        presence.apply(in);
        // Hidden followed by Shown ends where it began but still reports Returned, so a short
        // absence within one poll is not lost.
        EXPECT_EQ(presence.take_change(), c.change);
        EXPECT_EQ(presence.on_screen(), c.on_screen);
        EXPECT_EQ(presence.take_change(), Change::None) << "a change is told once";
    }
}

TEST(ScreenPresence, BackOnlyWhenEveryReasonToBeAwayHasGone) {
    ScreenPresence presence;
    // Each reason is held separately: the first one set makes the change Left, and clearing one of
    // two reports nothing.
    presence.set_away(ScreenPresence::Away::Minimised, true);
    presence.set_away(ScreenPresence::Away::Unfocused, true);
    EXPECT_EQ(presence.take_change(), Change::Left);
    presence.set_away(ScreenPresence::Away::Minimised, false);
    EXPECT_EQ(presence.take_change(), Change::None) << "restored but still unfocused";
    EXPECT_FALSE(presence.on_screen());
    presence.set_away(ScreenPresence::Away::Unfocused, false);
    EXPECT_EQ(presence.take_change(), Change::Returned);
    EXPECT_EQ(presence.take_change(), Change::None);
}

class ComingBack : public ::testing::Test {
protected:
    void SetUp() override {
        // Class statics outlive a Host, so they are reset before the new one is built; otherwise
        // one test's values would reach the next.
        ClassRegistry::instance().reset_statics();
        HostOptions options;
        options.temporary_store = true;
        host_ = std::make_unique<Host>(options);
    }
    Engine& engine() { return host_->engine(); }
    void start_level() {
        // The preferences are set before the scene starts, so they are in place when its objects
        // come up.
        engine().prefs().set_string("level_name", "level_3");
        engine().prefs().set_int("level_num", 3);
        start_scene(engine(), "main_scene");
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(1.0f / 60);
    }
    // Looked up anew on each call, because starting another scene replaces the objects. The result
    // is dereferenced unchecked, so call it only while a scene with a pause_resume is loaded.
    pause_resume& buttons() { return *engine().find_component<pause_resume>(); }
    bool pause_panel_up() { return buttons().pause_canvas->live(); }
    // Counts matching entries in the ad request log. The log keeps earlier requests, so tests
    // compare the count before and after a step.
    std::size_t interstitials() {
        std::size_t n = 0;
        for (const std::string& r : host_->ads().requests())
            n += r.find("show-interstitial") != std::string::npos ? 1 : 0;
        return n;
    }
    std::unique_ptr<Host> host_;
};

TEST_F(ComingBack, ALevelInPlayIsPausedByItsPanelWithoutAnInterstitial) {
    start_level();
    buttons().Instruction_panel();
    frames(2);
    // on_return() pauses only a level in play, so the test has to be sure that the countdown is
    // running first.
    ASSERT_TRUE(buttons().in_play());
    const std::size_t ads_before = interstitials();
    ScreenPresence::on_return(engine());
    frames(1);
    EXPECT_TRUE(pause_panel_up());
    // The pause slows time to 0.0001 and not to zero, so a check for a paused level must not
    // compare with 0.
    EXPECT_FLOAT_EQ(engine().time_scale(), 0.0001f);
    EXPECT_FALSE(buttons().in_play());
    EXPECT_EQ(interstitials(), ads_before) << "no full-screen ad for a player coming back";
    EXPECT_FALSE(host_->ads().fullscreen_showing());
    buttons().resume_game();  // one touch carries on
    EXPECT_TRUE(buttons().in_play());
    buttons().pause_game();
    EXPECT_EQ(interstitials(), ads_before + 1) << "the pause button still asks for its ad";
}

TEST_F(ComingBack, InstructionsPausedLevelsAndMenusCarryOnAsTheyWere) {
    start_level();  // instruction panel up: the countdown has not started
    ScreenPresence::on_return(engine());
    EXPECT_FALSE(pause_panel_up());
    EXPECT_FLOAT_EQ(engine().time_scale(), 1.0f);

    buttons().Instruction_panel();
    buttons().pause_game();
    // pause_game() asked for a full-screen ad; closing it leaves just the paused level for the
    // return to act on.
    host_->ads().close_fullscreen();
    const std::size_t requests = host_->ads().requests().size();
    ScreenPresence::on_return(engine());
    EXPECT_TRUE(pause_panel_up());
    EXPECT_EQ(host_->ads().requests().size(), requests) << "a paused level is not paused again";

    start_scene(engine(), "MainMenu");
    frames(3);
    // The scale is compared with its value just before the return, so the test does not depend on
    // what the menu sets.
    const float scale = engine().time_scale();
    ScreenPresence::on_return(engine());
    frames(1);
    EXPECT_EQ(engine().scene()->name(), "MainMenu");
    EXPECT_FLOAT_EQ(engine().time_scale(), scale);
}

}  // namespace
}  // namespace br
