// The second chance after a loss: five more shots or ten more seconds, and what the next tick does.
#include <gmock/gmock.h>

#include "gameplay_fixture.hpp"

namespace br::test {
namespace {

// A quarter second is exact in binary, so four frames add up to one whole second with no rounding
// drift.
constexpr float kQuarter = 0.25f;

// Drives the level's own reward object: a test brings about a loss, makes a grant and then checks
// the statics, the store and the failed panel.
class RewardTest : public GameplayTest {
protected:
    void SetUp() override {
        load_level(1);
        frames(1, kQuarter);
        close_instructions();
    }
    void lose_by_time() {
        // The first quarter-second frame takes 0.1 to -0.15, which decides the loss; the other
        // four make up the second before the panel.
        complete_failed::timeleft = 0.1f;
        frames(5, kQuarter);  // decided, then the failed panel a second later
    }
    void lose_by_shots() {
        // Running out is read from the stored count, so the store is what must reach zero.
        prefs->set_int(keys::num_shots, 0);
        frames(5, kQuarter);
    }
    void grant(const std::string& which) {
        // The choice must be recorded first, because add_shots acts on the name kept in the reward
        // object.
        level.reward->Get_button(which);
        level.reward->add_shots();
    }
    // Counts every stored event, so it equals the number of losses only while nothing else in the
    // test reports one.
    int losses() const { return static_cast<int>(prefs->events().size()); }
};

TEST_F(RewardTest, ExtraShotsReopenTheLevelWithExactlyFive) {
    // Starting from nine separates setting from adding: adding five would give 14.
    prefs->set_int(keys::num_shots, 9);
    // Failing the level directly leaves time on the countdown, so no time-out follows the grant.
    level.outcome->level_failed();
    frames(4, kQuarter);
    // Slowed on purpose, so that the 1.0 checked below must come from the grant.
    engine->set_time_scale(0.5f);
    grant("shots");
    EXPECT_EQ(key(keys::num_shots), 5);
    EXPECT_EQ(Gun::num_shot, 5);
    EXPECT_EQ(text_of(level.reward->getShots), "5");
    EXPECT_FALSE(complete_failed::temp);
    EXPECT_FLOAT_EQ(engine->time_scale(), 1.0f);
    EXPECT_FALSE(level.failed_canvas->shown());
    EXPECT_TRUE(touch().enabled());
    EXPECT_EQ(engine->log().lines().back(), "shots day day");
    // The countdown stands after a grant: the stop flag stays until the next scene start.
    const float left = complete_failed::timeleft;
    // One second of frames would lower a running countdown by 1.0.
    frames(4, kQuarter);
    EXPECT_FLOAT_EQ(complete_failed::timeleft, left);
}

TEST_F(RewardTest, ExtraShotsAfterATimeOutLoseAgainOnTheNextFrame) {
    lose_by_time();
    ASSERT_EQ(losses(), 1);
    // Shots do not refill the countdown, which is still below zero, so the next frame decides a
    // second loss.
    grant("shots");
    frames(1, kQuarter);
    EXPECT_TRUE(complete_failed::temp);
    frames(4, kQuarter);
    EXPECT_EQ(losses(), 2);
    EXPECT_TRUE(level.failed_canvas->shown());
    EXPECT_EQ(level.outcome->music->plays(), 2);
}

TEST_F(RewardTest, ExtraTimeAfterRunningOutOfShotsLosesAgain) {
    // The time grant leaves the stored shots at 0, hence the new loss one frame later.
    lose_by_shots();
    grant("timer");
    frames(1, kQuarter);
    EXPECT_TRUE(complete_failed::temp);
    EXPECT_EQ(engine->log().lines().back(), "time day day");
}

TEST_F(RewardTest, ExtraTimeAddsTenToTheLastCountdownAndTheDisplayStaysOffAfterATimeOut) {
    lose_by_time();
    const float last = prefs->get_float(keys::time_remain);
    EXPECT_NEAR(last, -1.15f, 1e-4f);  // the countdown ran on for the second before the panel
    // The ten seconds go on top of the saved negative value: -1.15 + 10 = 8.85, not a flat 10.
    grant("timer");
    EXPECT_FLOAT_EQ(complete_failed::timeleft, last + 10.0f);
    EXPECT_FALSE(complete_failed::temp);
    EXPECT_FALSE(level.failed_canvas->shown());
    frames(2, kQuarter);
    EXPECT_FALSE(complete_failed::temp);
    EXPECT_FALSE(level.outcome->text->enabled());
}

TEST_F(RewardTest, AddShotsWithoutAKnownGrantNameDoesNothing) {
    lose_by_shots();
    // Empty, wrongly capitalised and shortened names: the match is exact, and "timer" is the
    // accepted word for time.
    for (const char* name : {"", "Shots", "time"}) {
        level.reward->name1 = name;
        level.reward->add_shots();
        EXPECT_TRUE(complete_failed::temp) << name;
        EXPECT_EQ(key(keys::num_shots), 0) << name;
        EXPECT_TRUE(level.failed_canvas->shown()) << name;
    }
}

TEST_F(RewardTest, ExtraShotsLetTheLiveRatingRiseAgain) {
    prefs->set_int(keys::num_shots, 0);  // 12 used: rating 0
    frames(5, kQuarter);
    EXPECT_EQ(stars::sc, 0);
    grant("shots");  // 7 used
    frames(1, kQuarter);
    EXPECT_EQ(stars::sc, 0);
    // The rating is worked out again from the stored numbers: 8 in total less the 5 left gives 3
    // used.
    prefs->set_int(keys::totalShots, 8);  // 3 used on a two-bottle level
    frames(1, kQuarter);
    EXPECT_EQ(stars::sc, 2);
}

}  // namespace
}  // namespace br::test
