// The soak: the bot's twenty level scripts played 50 times over in one headless game, 1,000 levels.
// Every level must be won as its script expects, and the resident memory after the last level
// must be within 2 MB of what it was after the first twenty. Slow (about a minute), so it is off
// in the ordinary run: CTest runs it as the "soak" test (br_hardening_tests
// --gtest_also_run_disabled_tests --gtest_filter='Soak.*').
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/host.hpp"
#include "app/script.hpp"
#include "support.hpp"

namespace br {
namespace {

constexpr int kLevels = 20;
constexpr int kRounds = 50;
constexpr long kMostGrowthBytes = 2L << 20;

long resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(Soak, DISABLED_TwentyLevelsFiftyTimesInOneProcess) {
    std::vector<std::string> scripts;
    for (int level = 1; level <= kLevels; ++level) {
        scripts.push_back(hardening::read_text(std::string(BR_SOURCE_DIR) +
                                               "/tests/scenarios/levels/level_" +
                                               std::to_string(level) + ".brs"));
        ASSERT_FALSE(scripts.back().empty()) << "no script for level " << level;
    }
    HostOptions options;
    options.temporary_store = true;
    Host host(options);
    ScriptRunner runner(host);
    const auto started = std::chrono::steady_clock::now();
    long after_first_round = 0;
    int failed = 0;
    for (int round = 1; round <= kRounds; ++round) {
        // Each script wins its level from a player who has cleared the levels before it.
        host.prefs().remove("level_complete");
        for (int level = 1; level <= kLevels; ++level) {
            std::istringstream script(scripts[level - 1]);
            if (runner.run(script) != 0) {
                ADD_FAILURE() << "round " << round << ": level " << level << " was not won";
                if (++failed >= 5) return;
            }
        }
        if (round == 1) after_first_round = resident_bytes();
    }
    const long after_last_round = resident_bytes();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%d levels in %.1f s; resident memory %.1f MB after the first 20, %.1f MB after "
        "the last\n",
        kLevels * kRounds, seconds, after_first_round / 1048576.0, after_last_round / 1048576.0);
    EXPECT_LE(after_last_round - after_first_round, kMostGrowthBytes);
}

}  // namespace
}  // namespace br
