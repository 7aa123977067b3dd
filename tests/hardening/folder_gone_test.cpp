// The data folder deleted while the game runs: the game notices before its next commit, makes
// folder, lock and store again from what it holds, says so in one line, and loses nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/host.hpp"
#include "app/progress_cli.hpp"
#include "app/script.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/folder_lock.hpp"
#include "support.hpp"

namespace br {
namespace {

namespace fs = std::filesystem;

void run(ScriptRunner& runner, const std::string& line) {
    const auto words = split_words(line);
    ASSERT_TRUE(words);
    EXPECT_EQ(runner.execute(*words), "") << line;
}

TEST(FolderGoneMidRun, TheGameMakesItAgainOwnsItAgainAndLosesNothing) {
    hardening::TempDir dir;
    const std::string data = dir.file("data");
    HostOptions options;
    options.data_dir = data;
    Host host(options);
    ScriptRunner runner(host);
    run(runner, "pref set int Tcoins 1050");
    run(runner, "pref set int level_complete 7");
    run(runner, "frames 1");
    ASSERT_TRUE(fs::exists(store_path_in(data)));

    fs::remove_all(data);
    run(runner, "pref set int 8 3");
    run(runner, "frames 1");

    EXPECT_EQ(host.prefs().take_notice(),
              "The save folder was removed; your progress was saved again");
    EXPECT_FALSE(host.prefs().saving_fails());
    EXPECT_EQ(FolderLock::take(data).state(), FolderLock::State::InUse)
        << "the run no longer owns the folder it writes";
    EXPECT_EQ(host.finish(0), 0);
    auto reopened = PrefStore::open(store_path_in(data), nullptr);
    EXPECT_EQ(reopened->get_int(keys::Tcoins), 1050);
    EXPECT_EQ(reopened->get_int(keys::level_complete), 7);
    EXPECT_EQ(reopened->get_int(keys::stars(8)), 3);
}

}  // namespace
}  // namespace br
