// The reward clock's text: the "O" pattern written and read back exactly, and nothing else read.
#include <gtest/gtest.h>

#include "progress/reward_time.hpp"

namespace br {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// 2026-12-23T05:41:55.1234567 UTC
RewardTime sample() {
    return RewardTime{seconds(1798004515) + RewardTicks(1234567)};
}

TEST(RewardTime, WritesSevenFractionDigitsAndTheLocalOffset) {
    struct Case {
        seconds offset;
        const char* text;
    };
    const Case cases[] = {
        {seconds(0), "2026-12-23T05:41:55.1234567+00:00"},
        {hours(5) + minutes(30), "2026-12-23T11:11:55.1234567+05:30"},
        {-hours(8), "2026-12-22T21:41:55.1234567-08:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_reward_time(sample(), c.offset), c.text);
        // Read back: the same instant, whatever the offset it was written with.
        const auto back = parse_reward_time(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, sample());
    }
}

TEST(RewardTime, KeepsWholeSecondsAsZeroFractions) {
    const RewardTime whole{seconds(1798004515)};
    EXPECT_EQ(format_reward_time(whole, seconds(0)), "2026-12-23T05:41:55.0000000+00:00");
}

TEST(RewardTime, RefusesTextThatIsNotTheRoundTripPattern) {
    for (const char* bad : {"", "yesterday", "2026-12-23", "2026-12-23T05:41:55.1234567",
                            "2026-13-23T05:41:55.1234567+00:00",
                            "2026-12-23T05:41:55.1234567+00:00 x", "12/23/2026 05:41:55"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parse_reward_time(bad).has_value());
    }
}

}  // namespace
}  // namespace br
