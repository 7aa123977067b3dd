// The reward calendar's rules on a bare calendar: which day may be claimed after how long, what a
// claim stores, and what a damaged claim time does.
#include <gtest/gtest.h>

#include "menu/DailyRewards.hpp"
#include "menu_fixture.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {
namespace {

using std::chrono::hours;

class CalendarTest : public MenuTest {
protected:
    DailyRewards& calendar() {
        if (!calendar_) {
            DailyRewards& c = engine->create("Calendar").add<DailyRewards>();
            for (int amount : {50, 75, 100, 150, 0, 200, 300})
                c.rewards.push_back({amount > 0 ? "Coins" : "Lucky Charm", amount, "coin"});
            calendar_ = &c;
            frames(1);  // its start: the clock and the first check
        }
        return *calendar_;
    }
    // A claim of `day` made `ago` before the device's present moment.
    void claimed(int day, hours ago) {
        prefs->set_int(keys::LastReward, day);
        const RewardTime at = std::chrono::floor<RewardTicks>(device.now() - ago);
        prefs->set_string(keys::LastRewardTime, format_reward_time(at, device.utc_offset()));
    }
    DailyRewards* calendar_ = nullptr;
};

TEST_F(CalendarTest, FreshStoreOffersDayOne) {
    EXPECT_EQ(calendar().availableReward, 1);
    EXPECT_TRUE(calendar().isInitialized);
}

TEST_F(CalendarTest, DayOnOfferFollowsTheTimeSinceTheLastClaim) {
    struct Case {
        int last_day;
        int hours_ago;
        int available;
        int last_reward_after;
    };
    const Case cases[] = {
        {2, 10, 0, 2},   // same day: nothing yet
        {2, 30, 3, 2},   // the next day: the next reward
        {2, 50, 1, 0},   // a day missed: back to day 1
        {7, 30, 1, 0},   // after the last day: the calendar starts again
        {2, -30, 3, 2},  // a claim time in the future counts like the same time past
        {9, 30, 1, 0},   // a stored day beyond the calendar (edited by hand) starts it again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "day " << c.last_day << ", " << c.hours_ago << " h ago");
        claimed(c.last_day, hours(c.hours_ago));
        calendar().RefreshTime();
        calendar().CheckRewards();
        EXPECT_EQ(calendar().availableReward, c.available);
        EXPECT_EQ(calendar().lastReward, c.last_reward_after);
    }
}

TEST_F(CalendarTest, ClaimStoresTheDayAndItsTimeAndThenOffersNothing) {
    claimed(2, hours(30));
    calendar().CheckRewards();
    int paid_day = 0;
    calendar().onClaimPrize.add([&paid_day](int day) { paid_day = day; });
    calendar().ClaimPrize();
    EXPECT_EQ(paid_day, 3);
    EXPECT_EQ(prefs->get_int(keys::LastReward), 3);
    const auto stored = parse_reward_time(prefs->get_string(keys::LastRewardTime));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, calendar().now);
    EXPECT_EQ(calendar().availableReward, 0);
    EXPECT_TRUE(logged(" Reward [100 Coins] Claimed!"));
    // The countdown to the next one: a day less the moment just passed.
    EXPECT_EQ(DailyRewards::GetFormattedTime(calendar().GetTimeDifference()), "24:00:00");
}

TEST_F(CalendarTest, ClaimingTwiceChangesNothingAndSaysSo) {
    calendar().ClaimPrize();
    const std::string time = prefs->get_string(keys::LastRewardTime);
    calendar().ClaimPrize();
    EXPECT_TRUE(logged("Error! The player is trying to claim the same reward twice."));
    EXPECT_EQ(prefs->get_int(keys::LastReward), 1);
    EXPECT_EQ(prefs->get_string(keys::LastRewardTime), time);
}

// A clock run out past the years a claim time can be written in: the claim would read back as no
// claim, so it is refused before anything is paid, every time it is pressed. At the clock's very
// end its ticks stop rather than wrap into the past.
TEST_F(CalendarTest, AClaimWhoseTimeCannotBeKeptPaysNothing) {
    DailyRewards& c = calendar();
    int payments = 0;
    c.onClaimPrize.add([&payments](int) { ++payments; });
    c.now = RewardTime(RewardTicks::max() - RewardTicks(1));
    c.TickTime();
    EXPECT_EQ(c.now, RewardTime(RewardTicks::max() - RewardTicks(1)));
    c.now = RewardTime(std::chrono::duration_cast<RewardTicks>(hours(24 * 366 * 10100)));
    for (int press = 0; press < 2; ++press) c.ClaimPrize();
    EXPECT_EQ(payments, 0);
    for (const char* key : {keys::LastReward, keys::LastRewardTime, keys::DebugTime})
        EXPECT_FALSE(prefs->has(key)) << key;
    EXPECT_FALSE(logged(" Reward [50 Coins] Claimed!"));
}

TEST_F(CalendarTest, DamagedClaimTimeCountsAsNoClaimAndIsMendedByTheNextClaim) {
    prefs->set_int(keys::LastReward, 4);
    prefs->set_string(keys::LastRewardTime, "last tuesday");
    EXPECT_EQ(calendar().availableReward, 1);
    EXPECT_EQ(calendar().lastReward, 0);
    EXPECT_TRUE(logged("LastRewardTime \"last tuesday\" is not a valid time; counted as no claim"));
    calendar().ClaimPrize();
    EXPECT_EQ(prefs->get_int(keys::LastReward), 1);
    EXPECT_TRUE(parse_reward_time(prefs->get_string(keys::LastRewardTime)).has_value());
}

TEST_F(CalendarTest, TestOffsetInHoursMovesTheClock) {
    claimed(1, hours(10));
    prefs->set_int(keys::DebugTime, 20);
    EXPECT_EQ(calendar().availableReward, 2);
    calendar().ClaimPrize();
    EXPECT_EQ(prefs->get_int(keys::DebugTime), 20);
    calendar().Reset();
    for (const char* key : {keys::LastReward, keys::LastRewardTime, keys::DebugTime})
        EXPECT_FALSE(prefs->has(key)) << key;
}

TEST_F(CalendarTest, ClockRunsOnUnscaledTimeAndRereadsTheDeviceOnResume) {
    DailyRewards& c = calendar();
    engine->set_time_scale(0.0001f);
    const RewardTime before = c.now;
    c.TickTime();  // the last frame's unscaled time
    EXPECT_EQ(c.now - before, std::chrono::duration_cast<RewardTicks>(
                                  std::chrono::duration<double>(engine->unscaled_delta_time())));
    c.ClaimPrize();
    device.shift_clock(hours(30));
    engine->app_pause(true);
    EXPECT_EQ(c.availableReward, 0);  // paused: the clock is not re-read
    engine->app_pause(false);
    EXPECT_EQ(c.availableReward, 2);
}

}  // namespace
}  // namespace br::test
