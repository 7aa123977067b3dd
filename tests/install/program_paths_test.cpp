// The game program's own answers about itself: its version, and where it looked when its content
// is nowhere to be found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../hardening/support.hpp"

namespace br::test {
namespace {

using hardening::run_game;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

TEST(ProgramPaths, VersionIsTheProjectVersionWithTheGitDescriptionWhenThereIsOne) {
    TempDir dir;
    const hardening::GameRun run = run_game(dir, {"--version"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_THAT(run.out,
                MatchesRegex("bottle-range " BR_PROJECT_VERSION "( \\(git [^ ()]+\\))?\n"));
    EXPECT_THAT(run_game(dir, {"--help"}).out, HasSubstr("--version"));
}

TEST(ProgramPaths, AWrongContentOverrideStopsTheGameNamingIt) {
    TempDir dir;
    const std::string nowhere = dir.file("no-such-folder");
    const hardening::GameRun run =
        run_game(dir, {"--headless"}, "BR_CONTENT_DIR='" + nowhere + "'");
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_THAT(run.err, HasSubstr("content folder was not found"));
    EXPECT_THAT(run.err, HasSubstr(nowhere + " (from BR_CONTENT_DIR, not a folder)"));
}

}  // namespace
}  // namespace br::test
