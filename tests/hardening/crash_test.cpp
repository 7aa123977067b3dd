// The saved game against a killed process: the headless game plays the levels (the bot's own level
// scripts) and is killed with SIGKILL at a random frame, 100 times over one data folder. After each
// kill the store opens cleanly, passes SQLite's full integrity check, and "Tcoins" and
// "level_complete" are not below what the last finished frame had written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "app/host.hpp"
#include "app/progress_cli.hpp"
#include "app/script.hpp"
#include "level_scripts.hpp"
#include "servers/prefs/store.hpp"
#include "support.hpp"

namespace br {
namespace {

using hardening::level_script;
using hardening::play;

constexpr int kKills = 100;
constexpr int kLevels = 20;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kMostFramesBeforeKill = 150;  // the sanitizer build runs several times slower
#else
constexpr int kMostFramesBeforeKill = 500;  // a few levels' worth
#endif
constexpr int kMostExtraMicroseconds = 300;  // lands the kill anywhere in a frame, commit included

// What a finished frame had written; the child sends one after every frame.
struct Progress {
    int coins = 0;
    int cleared = 0;
};

// The child: the game on the shared data folder, playing on from the first level not yet cleared,
// round and round, until it is killed.
[[noreturn]] void play_until_killed(const std::string& data_dir, int report_fd) {
    HostOptions options;
    options.data_dir = data_dir;
    Host host(options);
    host.engine().log().set_enabled(false);
    PrefStore& prefs = host.prefs();
    if (!prefs.persistent()) _exit(2);
    ScriptRunner runner(host, [&prefs, report_fd] {
        const Progress p{prefs.get_int("Tcoins"), prefs.get_int("level_complete")};
        if (write(report_fd, &p, sizeof p) != static_cast<ssize_t>(sizeof p)) _exit(3);
    });
    for (int level = prefs.get_int("level_complete") % kLevels + 1;; level = level % kLevels + 1)
        play(runner, level_script(level));
}

// Reads reports until the child has sent `frames` of them (or has gone); then the rest that is
// already on its way, once the child is dead. Returns how many were read.
int read_reports(int fd, int frames, Progress& last) {
    int read_count = 0;
    Progress p;
    while ((frames < 0 || read_count < frames) &&
           read(fd, &p, sizeof p) == static_cast<ssize_t>(sizeof p)) {
        last = p;
        ++read_count;
    }
    return read_count;
}

std::string integrity_of(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "<cannot open>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return verdict;
}

TEST(GameCrash, KilledAtRandomFramesTheGameKeepsEveryFinishedFrame) {
    ASSERT_FALSE(level_script(1).empty()) << "the level scripts are missing";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> frames_before_kill(1, kMostFramesBeforeKill);
    std::uniform_int_distribution<int> extra_us(0, kMostExtraMicroseconds);
    hardening::TempDir dir;
    const std::string path = store_path_in(dir.path());
    Progress finished;
    int total_frames = 0;
    for (int kill_no = 1; kill_no <= kKills; ++kill_no) {
        SCOPED_TRACE("kill " + std::to_string(kill_no));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);  // the child must not write out the parent's buffers again
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            play_until_killed(dir.path(), fds[1]);
        }
        close(fds[1]);
        total_frames += read_reports(fds[0], frames_before_kill(rng), finished);
        usleep(static_cast<useconds_t>(extra_us(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        total_frames += read_reports(fds[0], -1, finished);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself, status " << status;

        // The next run: what the game does when it starts.
        std::vector<std::string> log;
        {
            auto store = PrefStore::open(path, [&log](const std::string& l) { log.push_back(l); });
            ASSERT_TRUE(store->persistent());
            EXPECT_GE(store->get_int("Tcoins"), finished.coins);
            EXPECT_GE(store->get_int("level_complete"), finished.cleared);
        }
        EXPECT_TRUE(log.empty()) << log.front();
        ASSERT_EQ(integrity_of(path), "ok");
    }
    std::printf("%d kills after %d finished frames in all; %d coins, %d levels cleared\n", kKills,
                total_frames, finished.coins, finished.cleared);
    EXPECT_GT(finished.cleared, 0) << "no level was won: the test did not exercise the game";
}

}  // namespace
}  // namespace br
