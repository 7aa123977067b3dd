// Saved integers at the edge of their type: every sum the game makes stops at the bound (the
// sanitizer build of this suite stops on any overflow), and the reward clock never writes a claim
// time that its own reader would refuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/progress_cli.hpp"
#include "progress/reward_time.hpp"
#include "servers/prefs/store.hpp"
#include "support.hpp"

namespace br {
namespace {

using hardening::GameRun;
using hardening::TempDir;

// Level 1 won with two shots, from its saved keys.
const std::string kWinLevel1 =
    "pref set string level_name level_1\npref set int level_num 1\nload main_scene\nframes 2\n"
    "press pause_resume.Instruction_panel\nframes 1\naim bottle\npress Gun.shoot\nframes 2\n"
    "aim bottle\npress Gun.shoot\nframes 3\nexpect complete_failed.lvl_cmp true\n";

// The script's own expect lines do the checking inside the game; callers see the outcome as the
// exit code and print `err` when it is not 0.
GameRun run_script(const TempDir& dir, const std::string& script) {
    hardening::write_text(dir.file("edge.brs"), script);
    return hardening::run_game(dir, {"--headless", "--script", dir.file("edge.brs")});
}

// Each case starts so close to the bound that one payment passes it. The daily reward pays 50 (the
// claim test below sees that sum from an empty purse), and 2147483640 leaves room for only 7, so
// the balance must end at exactly 2147483647.
TEST(SavedIntegers, CoinsStopAtTheLargestIntWhereverTheyArePaid) {
    struct Case {
        const char* where;
        std::string script;
    };
    const Case cases[] = {
        {"the shop's coin video",
         "pref set int Tcoins 2147483600\nload 1\nframes 1\nad video on\n"
         "press start_game.coins_purchase\npress start_game.freecoins\n"},
        {"the ad controller's coin video",
         "pref set int Tcoins 2147483600\nload 0\nframes 1\ncall AdsScript.freecoins\n"},
        {"the daily reward",
         "pref set int Tcoins 2147483640\nload 1\nframes 1\n"
         "press DailyRewardsInterface.buttonClaim\n"},
        {"a won level", "pref set int Tcoins 2147483640\n" + kWinLevel1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The shared expectation goes last, after the payment. It asks for the exact bound, so a
        // sum that wrapped, or a payment dropped altogether, fails too.
        const GameRun run = run_script(dir, c.script + "expect pref.Tcoins 2147483647\n");
        EXPECT_EQ(run.exit_code, 0) << c.where << ":\n" << run.err;
    }
}

TEST(SavedIntegers, LevelCountersAtTheirBoundsDoNotOverflow) {
    struct Case {
        const char* what;
        std::string script;
    };
    // The first case checks that the value stays as it was through the menu's frames. The second
    // sets the two counters so that one more shot on num_shots, or a difference of the two, would
    // leave the range of int; it states no expected counter values, only that the level is won and
    // the run ends with 0.
    const Case cases[] = {
        {"level_complete at the largest int, menu frames",
         "pref set int level_complete 2147483647\nload 1\nframes 5\n"
         "expect pref.level_complete 2147483647\n"},
        {"shots counters at opposite bounds, a won level",
         "pref set int totalShots -2147483648\npref set int num_shots 2147483647\n" + kWinLevel1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const GameRun run = run_script(dir, c.script);
        EXPECT_EQ(run.exit_code, 0) << c.what << ":\n" << run.err;
    }
}

// A claim is paid once: the time it writes reads back, so the next menu entry sees the claim.
TEST(RewardClock, AClaimAtAnyClockShiftIsSeenOnTheNextEntry) {
    // `setup` runs before the menu is loaded, so the shift already applies when the reward is
    // first worked out.
    struct Case {
        const char* what;
        const char* setup;
    };
    const Case cases[] = {
        {"DebugTime at the largest int", "pref set int DebugTime 2147483647\n"},
        {"DebugTime at the smallest int", "pref set int DebugTime -2147483648\n"},
        {"the device clock 10^12 hours ahead", "clock +1e12\n"},
        {"the device clock 10^12 hours back", "clock -1e12\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Loading scene 1 a second time makes the game work out the reward again from the saved
        // claim time. If that time did not read back, the reward would be on offer once more and
        // the expected 0 would fail.
        const GameRun run =
            run_script(dir, std::string(c.setup) +
                                "load 1\nframes 1\nexpect DailyRewards.availableReward 1\n"
                                "press DailyRewardsInterface.buttonClaim\nexpect pref.Tcoins 50\n"
                                "print pref.LastRewardTime\nload 1\nframes 1\n"
                                "expect DailyRewards.availableReward 0\nexpect pref.Tcoins 50\n");
        EXPECT_EQ(run.exit_code, 0) << c.what << ":\n" << run.err;
        // The print line reads "name = value". In "pref.Tcoins = 77\n" the "= " is at 12 and the
        // newline at 16, so 16 - 12 - 2 = 2 characters are taken from 14: "77".
        const std::size_t at = run.out.find("= ");
        // Must stop the test here: with npos, `at + 2` would wrap round to 1 and cut out unrelated
        // text.
        ASSERT_NE(at, std::string::npos) << c.what;
        const std::string written = run.out.substr(at + 2, run.out.find('\n', at) - at - 2);
        EXPECT_TRUE(parse_reward_time(written)) << c.what << ": " << written;
    }
}

TEST(RewardClock, ImportRefusesAShiftBeyondACentury) {
    struct Case {
        int debug_time;
        bool taken;
    };
    // The limit itself is accepted on both sides and one hour more is refused. The smallest int is
    // written as a subtraction because 2147483648 alone does not fit an int literal.
    const Case cases[] = {
        {kMaxRewardShiftHours, true},      {-kMaxRewardShiftHours, true},
        {kMaxRewardShiftHours + 1, false}, {2147483647, false},
        {-2147483647 - 1, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        // DebugTime is the only value handed in, so the shift alone decides between a result and
        // an empty one.
        const auto doc = progress_document({{"DebugTime", prefs::Value{c.debug_time}}});
        EXPECT_EQ(read_progress_document(doc, problems).has_value(), c.taken) << c.debug_time;
    }
}

}  // namespace
}  // namespace br
