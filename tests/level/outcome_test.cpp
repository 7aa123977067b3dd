// The referee: countdown, the order of the outcome tests, stars, coins, panels, ads and the rate
// prompt.
#include <gmock/gmock.h>

#include "gameplay_fixture.hpp"

namespace br::test {
namespace {

using ::testing::ElementsAre;

// Frames of a quarter second keep game time exact, so "after 1 s" and "after 2.25 s" are
// frame-exact.
constexpr float kQuarter = 0.25f;

// These tests steer the referee through the saved keys and its static time instead of firing, so a
// result can be arranged for an exact frame.
class OutcomeTest : public GameplayTest {
protected:
    // Level `n` of the mini scene, instructions closed, with `used` shots already fired.
    void play(int n, int used = 0) {
        load_level(n);
        // The first frame publishes totalShots, which use_shots reads. Without it, the value left
        // from an earlier level would be used.
        frames(1, kQuarter);
        close_instructions();
        use_shots(used);
    }
    // `used` is the total for the level and not an addition: with 12 bullets, use_shots(3) writes
    // 9 whatever was there before. The frame lets the referee act on it. The gun's own count is
    // not changed.
    void use_shots(int used) {
        prefs->set_int(keys::num_shots, key(keys::totalShots) - used);
        frames(1, kQuarter);
    }
    // Runs no frame, so a test can change the shots or the time as well and have everything judged
    // in the same frame.
    void break_all_bottles() { prefs->set_int(keys::num_bottles, key(keys::totalBottles)); }
    std::vector<std::string> events() const { return prefs->events(); }
};

TEST(RemainingTime, WholeSecondsWithHalvesToEven) {
    // Halves go to the even neighbour: 44.5 gives 44 but 45.5 gives 46. -0.3 rounds to zero and
    // must be shown without a minus sign.
    const std::pair<float, const char*> cases[] = {{44.5f, "44"}, {45.5f, "46"}, {45.4f, "45"},
                                                   {5.0f, "5"},   {0.3f, "0"},   {-0.3f, "0"},
                                                   {-1.2f, "-1"}};
    for (auto [seconds, shown] : cases) EXPECT_EQ(remaining_time_text(seconds), shown) << seconds;
}

TEST_F(OutcomeTest, CountdownWaitsForTheInstructionsThenRunsAndIsWritten) {
    load_level(1);
    // A full second passes behind the open instructions. The time stays at 30 and the
    // remaining-time key is not even written.
    frames(4, kQuarter);
    EXPECT_FLOAT_EQ(complete_failed::timeleft, 30.0f);
    EXPECT_FALSE(prefs->has(keys::time_remain));
    close_instructions();
    // Two quarter-second frames take 0.5 s from 30.
    frames(2, kQuarter);
    EXPECT_FLOAT_EQ(complete_failed::timeleft, 29.5f);
    EXPECT_FLOAT_EQ(prefs->get_float(keys::time_remain), 29.5f);
    EXPECT_EQ(text_of(level.outcome->text), "30");  // 29.5 rounds to the even 30
}

TEST_F(OutcomeTest, WinPaysSavesRaisesProgressAndShowsThePanelOneSecondLater) {
    prefs->set_int(keys::Tcoins, 100);
    play(7);
    // The bottles and the shots are both written before the next frame, so the win is judged with
    // 5 shots for 5 bottles, which earns three stars and 50 coins on top of the 100.
    break_all_bottles();
    prefs->set_int(keys::num_shots, key(keys::totalShots) - 5);  // exactly one shot a bottle
    frames(1, kQuarter);
    EXPECT_EQ(key("7"), 3);
    EXPECT_EQ(key(keys::level_complete), 7);
    EXPECT_EQ(key(keys::Tcoins), 150);
    // The bottle count is cleared with the decision, so that it cannot count towards the next
    // level.
    EXPECT_EQ(key(keys::num_bottles), 0);
    EXPECT_FALSE(level.infoPanel->shown());
    EXPECT_THAT(events(), ElementsAre("7 Level_Complete|Level7=7|Level Level : 7=7"));
    EXPECT_EQ(level.outcome->music->plays(), 1);
    // Three frames are 0.75 s after the win, still too early. The fourth completes the second.
    frames(3, kQuarter);
    EXPECT_FALSE(level.complete_canvas->shown());
    // Loading the level may already have asked for ads, so the list is compared from this point
    // on. The order matters: the old banner is hidden and destroyed before the new one is shown,
    // and the interstitial comes last.
    const std::size_t before = ad_requests().size();
    frames(1, kQuarter);
    EXPECT_TRUE(level.complete_canvas->shown());
    EXPECT_FALSE(touch().enabled());
    EXPECT_EQ(level.outcome->s, 1);
    EXPECT_THAT(std::vector<std::string>(ad_requests().begin() + before, ad_requests().end()),
                ElementsAre("hide-banner primary", "destroy-banner primary",
                            "show-banner primary top standard", "show-interstitial default"));
    // The countdown runs on between the decision and the panel, but must stand still once the
    // panel is up.
    const float stopped = complete_failed::timeleft;
    frames(4, kQuarter);
    EXPECT_FLOAT_EQ(complete_failed::timeleft, stopped);
}

// The saved record and the live rating are separate results. With 1 shot used for 2 bottles the
// record is 1, while the pay and the panel still follow the live rating of 3.
struct RatingCase {
    int used;         // shots used when the last bottle breaks (level 1: 2 bottles)
    int saved;        // the level's star record
    int coins;        // paid at the live rating
    int panel_stars;  // shown on the complete panel
};

TEST_F(OutcomeTest, SavedRatingAndCoinsFollowTheShotsUsed) {
    // The live rating falls one step a shot; at rating 0 the pay stays at the last one (10).
    const RatingCase cases[] = {
        {2, 3, 50, 3}, {3, 2, 25, 2}, {4, 1, 10, 1}, {6, 1, 10, 1}, {1, 1, 50, 3}};
    for (const RatingCase& c : cases) {
        prefs->set_int(keys::Tcoins, 0);
        play(1);
        // Shots are used up one per frame, as in play, so the live rating passes through each
        // step. With 6 shots used it ends at 0, and the pay and the panel star come from the step
        // before.
        for (int used = 0; used <= c.used; ++used) use_shots(used);
        break_all_bottles();
        frames(1, kQuarter);
        EXPECT_EQ(key("1"), c.saved) << c.used;
        EXPECT_EQ(key(keys::Tcoins), c.coins) << c.used;
        // The stars are already set in the frame of the decision, a second before the panel that
        // holds them opens.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(level.panel_stars[i]->shown(), i < c.panel_stars) << c.used;
    }
}

TEST_F(OutcomeTest, LiveRatingStepsDownThePictures) {
    play(1);
    // Ordered so that the index is the rating, which lets the loop below check that exactly one
    // picture is shown.
    const ObjectRef pictures[] = {level.rating->empty, level.rating->one_star,
                                  level.rating->two_star, level.rating->three_star};
    EXPECT_EQ(stars::sc, 3);
    // With two bottles, two shots still keep three stars. Each further shot costs one: 3 gives 2,
    // 4 gives 1 and 5 gives 0.
    const std::pair<int, int> steps[] = {{2, 3}, {3, 2}, {4, 1}, {5, 0}};
    for (auto [used, rating] : steps) {
        use_shots(used);
        EXPECT_EQ(stars::sc, rating) << used;
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(pictures[r]->shown(), r == rating) << used << " " << r;
    }
}

TEST_F(OutcomeTest, TimeOutInTheFrameOfTheLastBottleLoses) {
    // An earlier three-star record is stored first, to show that a loss overwrites it with 0.
    prefs->set_int("1", 3);
    play(1);
    // 0.2 - 0.25 is below zero, so the time runs out in the very frame in which the last bottle
    // counts. The time is tested first, so the level is lost.
    complete_failed::timeleft = 0.2f;
    break_all_bottles();
    frames(1, kQuarter);
    EXPECT_FALSE(level.outcome->lvl_cmp);
    EXPECT_EQ(key("1"), 0);
    EXPECT_FALSE(level.outcome->text->enabled());
    EXPECT_TRUE(level.outcome->timeout->enabled());
    EXPECT_TRUE(level.clockticking->shown());
    frames(4, kQuarter);
    EXPECT_TRUE(level.failed_canvas->shown());
    // The time-out label stands in for the countdown during the one-second wait and goes away when
    // the failed panel opens.
    EXPECT_FALSE(level.outcome->timeout->enabled());
    EXPECT_THAT(events(), ElementsAre("1 Level_Fail|Level1=1|Level Level : 1=1"));
    EXPECT_EQ(ad_requests().back(), "show-interstitial default");
}

TEST_F(OutcomeTest, TimeOutAtExactlyZeroAndTheClockFromBelowSix) {
    play(1);
    // 6.25 - 0.25 is exactly 6.0, which does not start the clock. The next frame gives 5.75, which
    // does.
    complete_failed::timeleft = 6.25f;
    frames(1, kQuarter);
    EXPECT_FALSE(level.clockticking->shown());  // exactly 6.0
    frames(1, kQuarter);
    EXPECT_TRUE(level.clockticking->shown());
    // 0.25 - 0.25 is exactly 0, and that already counts as time run out.
    complete_failed::timeleft = 0.25f;
    frames(1, kQuarter);
    EXPECT_TRUE(complete_failed::temp);
    EXPECT_FALSE(level.outcome->text->enabled());
}

TEST_F(OutcomeTest, OutOfShotsLoses) {
    play(1);
    // All 12 bullets of level 1 are used with no bottle broken. The frame inside use_shots makes
    // the decision.
    use_shots(12);
    EXPECT_TRUE(complete_failed::temp);
    EXPECT_FALSE(level.outcome->level_comp);
    EXPECT_EQ(key(keys::num_bottles), 0);
    EXPECT_EQ(key("1"), 0);
    frames(4, kQuarter);
    EXPECT_TRUE(level.failed_canvas->shown());
}

// The panel texts take the time of the frame after the decision, "-1" shown as "0"; the main
// display keeps counting on with no such replacement.
TEST_F(OutcomeTest, PanelTimesShowTheFrameAfterTheDecision) {
    play(1);
    // One frame brings the time to -1.0 and loses the level, and the next brings it to -1.25,
    // which rounds to "-1". The panel texts replace that with "0".
    complete_failed::timeleft = -0.75f;
    frames(1, kQuarter);  // -1.0: time-out
    frames(1, kQuarter);
    for (const auto& t : level.outcome->paneltimeText) EXPECT_EQ(text_of(t), "0");
    EXPECT_EQ(text_of(level.outcome->text), "-1");
    EXPECT_FLOAT_EQ(prefs->get_float(keys::time_remain), -1.25f);
    EXPECT_EQ(complete_failed::uc, 0);
}

TEST_F(OutcomeTest, MissingTimeLosesInTheFirstFrameBeforeTheInstructionsClose) {
    prefs->set_int(keys::level_num, 1);
    // No table row matches this name, so nothing writes a time, and the key is removed so that
    // none is left from before. The countdown therefore has nothing to run on and the level is
    // lost at once.
    prefs->set_string(keys::level_name, "not_a_level");
    prefs->remove(keys::time);
    load_scene();
    frames(1, kQuarter);
    EXPECT_TRUE(complete_failed::temp);
    EXPECT_EQ(key("1"), 0);
}

TEST_F(OutcomeTest, ReplayingAnEarlierLevelNeverLowersProgress) {
    // Progress becomes the larger of the old value and the level won: 7 and 3 stay 7, 7 and 8 give
    // 8.
    for (auto [before, lvl, after] :
         {std::tuple{7, 3, 7}, std::tuple{7, 7, 7}, std::tuple{7, 8, 8}}) {
        prefs->set_int(keys::level_complete, before);
        play(lvl);
        break_all_bottles();
        frames(1, kQuarter);
        EXPECT_EQ(key(keys::level_complete), after) << lvl;
    }
}

TEST_F(OutcomeTest, RatePromptComesAfterTwoAndAQuarterSecondsAtItsProgressPoints) {
    struct Case {
        int progress_before, level, rated;
        bool prompt;
    };
    // The prompt follows the progress after the win and not the level played: winning level 1 with
    // progress 5 still asks. Progress 2, 5 and 14 ask and 3 does not. The last case reaches 5 but
    // has already rated.
    const Case cases[] = {
        {1, 2, 0, true}, {5, 1, 0, true}, {13, 14, 0, true}, {2, 3, 0, false}, {4, 5, 1, false}};
    for (const Case& c : cases) {
        prefs->set_int(keys::level_complete, c.progress_before);
        prefs->set_int(keys::RateUsChk, c.rated);
        play(c.level);
        break_all_bottles();
        // One frame for the win and eight quarter seconds make 2.0 s. The tenth frame reaches 2.25
        // s.
        frames(9, kQuarter);  // the win frame and 2.0 s
        EXPECT_FALSE(level.rateuspanel->shown()) << c.level;
        frames(1, kQuarter);
        EXPECT_EQ(level.rateuspanel->shown(), c.prompt) << c.level;
    }
}

TEST_F(OutcomeTest, LevelFailedAfterAWinStillRunsTheLoss) {
    play(1, 2);
    break_all_bottles();
    frames(1, kQuarter);
    EXPECT_EQ(key("1"), 3);
    // Called directly after a win worth three stars: the loss is not blocked by the earlier
    // result, and the record drops to 0.
    level.outcome->level_failed();
    EXPECT_EQ(key("1"), 0);
    frames(4, kQuarter);
    // One play for the win and one for the loss.
    EXPECT_EQ(level.outcome->music->plays(), 2);
    EXPECT_TRUE(level.failed_canvas->shown());
}

TEST_F(OutcomeTest, DecliningAnOfferRunsTheWholeLossAgain) {
    play(1);
    use_shots(12);
    // The first loss runs to its end, panel and ad included, before the offer is declined.
    frames(4, kQuarter);
    level.shots_offer->set_shown(true);
    level.timer_offer->set_shown(true);
    // A scale other than 1 makes it visible that declining sets time back to normal. The second
    // loss then gets its full second below.
    engine->set_time_scale(0.5f);
    level.outcome->unRewarded_video();
    EXPECT_FLOAT_EQ(engine->time_scale(), 1.0f);
    EXPECT_FALSE(level.shots_offer->shown());
    EXPECT_FALSE(level.timer_offer->shown());
    frames(4, kQuarter);
    // The music, the event and the interstitial each come once per loss, so two of each show that
    // the whole sequence ran again and not just the panel.
    EXPECT_EQ(level.outcome->music->plays(), 2);
    EXPECT_EQ(events().size(), 2u);
    EXPECT_EQ(std::count(ad_requests().begin(), ad_requests().end(), "show-interstitial default"),
              2);
}

}  // namespace
}  // namespace br::test
