// The daily reward window in the real menu: opening by itself once a run, claiming and paying,
// the countdown, a reward without coins, and the daily-reward button.
#include <gtest/gtest.h>

#include "menu/DailyRewardsInterface.hpp"
#include "menu/ui_sounds.hpp"
#include "menu_fixture.hpp"
#include "platform/media/media.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {
namespace {

using std::chrono::hours;

// Checks the daily reward calendar from a seeded claim to the payout. A test may write a last
// claimed day and time, loads the menu, reads the window's tiles and labels, then clicks the claim
// button and looks at the store. The menu opens the window by itself once per run and remembers
// this in the statics, so a test that needs a second automatic opening must reset them first. Time
// passes by seeding an older claim or by shifting the device clock.
class RewardWindowTest : public MenuTest {
protected:
    DailyRewardsInterface& window() { return live<DailyRewardsInterface>(); }
    bool window_up() {
        DailyRewardsInterface& w = window();
        // Both the canvas object and the canvas component must be on; a window with either one off
        // counts as closed.
        return w.canvas && w.canvas->object().shown() && w.canvas->enabled();
    }
    void claimed(int day, hours ago) {
        prefs->set_int(keys::LastReward, day);
        // Rounded down to the tick of the stored format. The device's offset goes into the text,
        // so reading it back gives the same instant.
        const RewardTime at = std::chrono::floor<RewardTicks>(device.now() - ago);
        prefs->set_string(keys::LastRewardTime, format_reward_time(at, device.utc_offset()));
    }
    // Gives one digit per day in calendar order: 2 for claimed, 0 for on offer, 1 for still to
    // come. "2201111" means days 1 and 2 are taken and day 3 can be claimed.
    std::string states() {
        std::string out;
        for (const auto& tile : window().dailyRewardsUI)
            out += std::to_string(static_cast<int>(tile->state));
        return out;
    }
};

TEST_F(RewardWindowTest, FirstEntryOpensTheWindowOnDayOne) {
    load(1);
    DailyRewardsInterface& w = window();
    EXPECT_TRUE(window_up());
    EXPECT_EQ(text(w.textTimeDue), "READY !");
    EXPECT_TRUE(w.buttonClaim->object().shown());
    EXPECT_FALSE(w.buttonClose->object().shown());
    ASSERT_EQ(w.dailyRewardsUI.size(), 7u);
    EXPECT_EQ(states(), "0111111");
    EXPECT_EQ(text(w.dailyRewardsUI[0]->textDay), "Day 1");
    EXPECT_EQ(text(w.dailyRewardsUI[0]->textReward), "50 Coins");
    // Day 5 carries an amount of 0 beside its name, which is why claiming it later leaves the
    // balance alone.
    EXPECT_EQ(text(w.dailyRewardsUI[4]->textReward), "0 Lucky Charm");
}

TEST_F(RewardWindowTest, ClaimingPaysTheCoinsAndStartsTheCountdown) {
    prefs->set_int(keys::Tcoins, 10);
    load(1);
    DailyRewardsInterface& w = window();
    w.buttonClaim->click();
    EXPECT_TRUE(w.panelReward->shown());
    EXPECT_EQ(text(w.textReward), "You got 50 Coins!");
    // The 10 coins already held plus 50 for day 1.
    EXPECT_EQ(prefs->get_int(keys::Tcoins), 60);
    EXPECT_EQ(text(w.TotalCoins), "60");
    EXPECT_EQ(text(menu().totalCoins[0]), "60");
    EXPECT_EQ(prefs->get_int(keys::LastReward), 1);
    // Day 1 turns to claimed and no other tile becomes 0: day 2 has to wait.
    EXPECT_EQ(states(), "2111111");
    EXPECT_FALSE(w.buttonClaim->object().shown());
    EXPECT_TRUE(w.buttonClose->object().shown());
    frames(1);
    // A little of the 24 hours has already gone, so the countdown starts one second below the full
    // day.
    EXPECT_EQ(text(w.textTimeDue), "23:59:59");
    EXPECT_EQ(text(w.MytextTimeDue), "23:59:59");
    w.buttonCloseReward->click();
    EXPECT_FALSE(w.panelReward->shown());
    EXPECT_FALSE(w.canvas->object().shown());  // keepOpen is off
}

TEST_F(RewardWindowTest, ButtonsClickPrizesJingleAndCoinsRing) {
    load(1);
    ui_sounds& sounds = live<ui_sounds>();
    window().buttonClaim->click();
    EXPECT_EQ(sounds.prize->plays(), 1);
    EXPECT_EQ(sounds.click->plays(), 0) << "a prize has its own sound";
    // The coin sound is looked for a frame after the claim. The three further frames leave the
    // total unchanged and must not ring it again.
    frames(1);
    EXPECT_EQ(sounds.coin->plays(), 1) << "the coin total changed";
    frames(3);
    EXPECT_EQ(sounds.coin->plays(), 1) << "and only once";
    press("start_game.Settings");
    EXPECT_EQ(sounds.click->plays(), 1);
}

TEST_F(RewardWindowTest, TheCalendarWalksOnAfterThirtyHoursAndRestartsAfterFifty) {
    struct Case {
        int last_day;
        int hours_ago;
        const char* states;
        int balance;  // after claiming what is on offer, from 0
        const char* message;
    };
    // At 30 hours the next day is on offer; at 50 hours the run is broken and day 1 returns,
    // whatever day was claimed last.
    const Case cases[] = {
        {2, 30, "2201111", 100, "You got 100 Coins!"},
        {2, 50, "0111111", 50, "You got 50 Coins!"},
        {7, 30, "0111111", 50, "You got 50 Coins!"},    // after the last day: day 1 again
        {4, 30, "2222011", 0, "You got Lucky Charm!"},  // day 5 pays no coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "day " << c.last_day << ", " << c.hours_ago << " h");
        // Without this only the first pass would count as the first menu entry, and the window
        // would stay closed on the others.
        reset_run_statics();
        prefs->set_int(keys::Tcoins, 0);
        claimed(c.last_day, hours(c.hours_ago));
        load(1);
        EXPECT_TRUE(window_up());
        EXPECT_EQ(states(), c.states);
        window().buttonClaim->click();
        EXPECT_EQ(prefs->get_int(keys::Tcoins), c.balance);
        EXPECT_EQ(text(window().textReward), c.message);
    }
}

TEST_F(RewardWindowTest, ARewardComingDueWhileTheMenuIsUpTurnsReady) {
    claimed(1, hours(23));
    load(1);
    EXPECT_FALSE(window_up());  // nothing to claim: it does not open by itself
    EXPECT_EQ(text(window().textTimeDue), "00:59:59");
    // The claim is now 25 hours old, past the 24 at which day 2 comes due. The pause and resume
    // stand for the player leaving and returning.
    device.shift_clock(hours(2));
    engine->app_pause(true);
    engine->app_pause(false);
    frames(1);
    EXPECT_EQ(text(window().textTimeDue), "READY !");
    EXPECT_TRUE(window().readyToClaim);
    EXPECT_EQ(states(), "2011111");
}

TEST_F(RewardWindowTest, AWaitingRewardIsRedrawnWhenTheCalendarMovesOn) {
    claimed(1, hours(30));
    load(1);
    EXPECT_EQ(states(), "2011111");
    // 30 plus 30 hours makes the claim 60 hours old, so day 1 is on offer again. A reward was
    // ready before and is ready after, so a redraw tied only to that flag changing would miss
    // this.
    device.shift_clock(hours(30));  // day 2 missed while the app was away
    engine->app_pause(true);
    engine->app_pause(false);
    frames(1);
    EXPECT_EQ(states(), "0111111");
    window().buttonClaim->click();
    // The payout must follow the redrawn calendar, not the day 2 that was on offer before.
    EXPECT_EQ(text(window().textReward), "You got 50 Coins!");
}

TEST_F(RewardWindowTest, OnlyTheFirstMenuEntryOfARunOpensItByItself) {
    load(1);
    EXPECT_TRUE(window_up());
    // A second load with the statics untouched counts as the same run.
    load(1);
    EXPECT_FALSE(window_up());
    EXPECT_FALSE(window().canvas->enabled());
    EXPECT_TRUE(window().readyToClaim);  // the reward still waits
    press("start_game._Daily_reward");
    EXPECT_TRUE(window_up());
    EXPECT_EQ(menu().u, 1);
    window().buttonCloseWindow->click();
    EXPECT_FALSE(window_up());
}

TEST_F(RewardWindowTest, DamagedClaimTimeStillLetsThePlayerClaim) {
    // February has no 30th day and the rest does not fit the stored pattern either. With the time
    // unreadable, the saved day 3 is not continued and the claim pays day 1's 50 coins.
    prefs->set_string(keys::LastRewardTime, "2026-02-30 noon");
    prefs->set_int(keys::LastReward, 3);
    load(1);
    EXPECT_TRUE(window_up());
    window().buttonClaim->click();
    EXPECT_EQ(prefs->get_int(keys::Tcoins), 50);
    // Claiming replaces the damaged text with one that can be read again.
    EXPECT_TRUE(parse_reward_time(prefs->get_string(keys::LastRewardTime)).has_value());
}

TEST_F(RewardWindowTest, DebugToolsStayHiddenInTheShippedMenu) {
    load(1);
    EXPECT_FALSE(window().isDebug);
    EXPECT_FALSE(window().panelDebug->shown());
}

}  // namespace
}  // namespace br::test
