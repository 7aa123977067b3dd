// What a SIGKILL costs now that only progress is saved at once: the headless game plays the bot's
// level scripts on one data folder and is killed at random frames. Progress ("Tcoins",
// "level_complete") is never lost, even when the -wal is deleted after the kill, and with the
// -wal kept the countdown ("time_remain") on disk is at most a second of play old.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

#include "app/host.hpp"
#include "app/progress_cli.hpp"
#include "app/script.hpp"
#include "level_scripts.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"
#include "support.hpp"

namespace br {
namespace {

using hardening::level_script;
using hardening::play;

namespace fs = std::filesystem;

constexpr int kKills = 24;
constexpr int kLevels = 20;
constexpr int kMostFramesBeforeKill = 400;
constexpr double kFrame = 1.0 / 60;

// What a finished frame held; the child sends one after every frame.
struct Report {
    int coins = 0;
    int cleared = 0;
    float countdown = 0.0f;
    double at = 0.0;  // seconds of play since the child started
};

[[noreturn]] void play_until_killed(const std::string& data_dir, int report_fd) {
    HostOptions options;
    options.data_dir = data_dir;
    Host host(options);
    host.engine().log().set_enabled(false);
    PrefStore& prefs = host.prefs();
    if (!prefs.persistent()) _exit(2);
    double at = 0.0;
    ScriptRunner runner(host, [&] {
        at += host.engine().unscaled_delta_time();
        const Report r{prefs.get_int(keys::Tcoins), prefs.get_int(keys::level_complete),
                       prefs.get_float(keys::time_remain), at};
        if (write(report_fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(3);
    });
    for (int level = prefs.get_int(keys::level_complete) % kLevels + 1;;
         level = level % kLevels + 1)
        play(runner, level_script(level));
}

// Every report of one run of the child, the first `frames` before the kill and the rest after.
std::vector<Report> run_and_kill(const std::string& data, int frames) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        play_until_killed(data, fds[1]);
    }
    close(fds[1]);
    std::vector<Report> reports;
    Report r;
    while (static_cast<int>(reports.size()) < frames &&
           read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r))
        reports.push_back(r);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) reports.push_back(r);
    close(fds[0]);
    return reports;
}

// How old the stored countdown is: from the last frame that held it to the last finished frame.
// A value no finished frame reported comes from the frame the kill cut short: none old.
double age_of(float stored, const std::vector<Report>& reports) {
    for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
        if (it->countdown == stored) return reports.back().at - it->at;
    }
    return 0.0;
}

TEST(Checkpoints, AKillLosesNoProgressEvenWithoutTheLogAndAtMostASecondOfCountdown) {
    ASSERT_FALSE(level_script(1).empty()) << "the level scripts are missing";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> frames_before_kill(1, kMostFramesBeforeKill);
    hardening::TempDir dir;
    const std::string path = store_path_in(dir.path());
    std::vector<double> ages;
    Report finished;
    for (int kill_no = 1; kill_no <= kKills; ++kill_no) {
        SCOPED_TRACE("kill " + std::to_string(kill_no));
        const std::vector<Report> reports = run_and_kill(dir.path(), frames_before_kill(rng));
        ASSERT_FALSE(reports.empty());
        finished.coins = std::max(finished.coins, reports.back().coins);
        finished.cleared = std::max(finished.cleared, reports.back().cleared);
        const bool lose_the_log = kill_no % 2 == 0;
        if (lose_the_log) {
            fs::remove(path + "-wal");
            fs::remove(path + "-shm");
        }
        auto store = PrefStore::open(path, nullptr);
        ASSERT_TRUE(store->persistent());
        EXPECT_GE(store->get_int(keys::Tcoins), finished.coins);
        EXPECT_GE(store->get_int(keys::level_complete), finished.cleared);
        if (!lose_the_log) {
            ages.push_back(age_of(store->get_float(keys::time_remain), reports));
            EXPECT_LE(ages.back(), PrefStore::kBatchSeconds + 2 * kFrame);
        }
    }
    std::sort(ages.begin(), ages.end());
    std::printf(
        "%d kills, half with the -wal deleted; %d coins and %d levels kept; stored "
        "countdown age with the -wal kept: median %.3f s, most %.3f s\n",
        kKills, finished.coins, finished.cleared, ages[ages.size() / 2], ages.back());
    EXPECT_GT(finished.cleared, 0) << "no level was won: the test did not exercise the game";
}

// The countdown on disk, read beside the running game as another process would.
float stored_countdown(const std::string& data) {
    sqlite3* db = nullptr;
    float value = -1.0f;
    if (sqlite3_open_v2(store_path_in(data).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT fval FROM prefs WHERE key = 'time_remain'", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = static_cast<float>(sqlite3_column_double(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return value;
}

// Between its once-a-second commits the countdown waits in memory; the moments the game may
// not come back from (the pause panel, the app sent away, a scene load) save it first.
TEST(Checkpoints, PauseFocusLossAndSceneLoadsSaveWhatWaits) {
    hardening::TempDir dir;
    const std::string data = dir.file("data");
    HostOptions options;
    options.data_dir = data;
    Host host(options);
    host.engine().log().set_enabled(false);
    ScriptRunner runner(host);
    const auto run = [&runner](const std::string& line) {
        EXPECT_EQ(runner.execute(*split_words(line)), "") << line;
    };
    for (const char* line :
         {"pref set string level_name level_19", "pref set int level_num 19", "load main_scene",
          "frames 2", "press pause_resume.Instruction_panel", "frames 90"})
        run(line);
    const PrefStore& prefs = host.prefs();
    const auto countdown = [&prefs] { return prefs.get_float(keys::time_remain); };
    ASSERT_GT(countdown(), 0.0f);
    ASSERT_NE(stored_countdown(data), countdown()) << "no second had to pass for a commit";

    run("press pause_resume.pause_game");
    EXPECT_EQ(stored_countdown(data), countdown()) << "the pause panel";
    run("press pause_resume.resume_game");
    run("frames 20");
    ASSERT_NE(stored_countdown(data), countdown());
    run("pause");
    EXPECT_EQ(stored_countdown(data), countdown()) << "the app sent away";
    run("resume");
    run("frames 20");
    ASSERT_NE(stored_countdown(data), countdown());
    const float before_the_load = countdown();
    run("load MainMenu");
    EXPECT_EQ(stored_countdown(data), before_the_load) << "a scene load";
}

}  // namespace
}  // namespace br
