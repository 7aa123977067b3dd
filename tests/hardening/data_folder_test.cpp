// The data folder has one owner: a second game, an import or an export while a game runs is
// refused and nothing is lost; the runner's own store never lands in the player's folder; a store
// that cannot be opened is left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "../support/permissions.hpp"
#include "app/progress_cli.hpp"
#include "app/report_cli.hpp"
#include "servers/prefs/prefs_file.hpp"
#include "servers/prefs/store.hpp"
#include "support.hpp"

extern char** environ;

namespace br {
namespace {

namespace fs = std::filesystem;
using hardening::GameRun;
using hardening::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

// A headless game that keeps running while the test feeds it commands on its standard input.
class RunningGame {
public:
    RunningGame(const TempDir& dir, const std::string& data, const std::string& name)
        : out_(dir.file(name + ".out")), err_(dir.file(name + ".err")) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string command = "exec '" BR_GAME_BINARY "' --headless --data-dir '" + data +
                                    "' >'" + out_ + "' 2>'" + err_ + "'";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        if (posix_spawn(&pid_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ) !=
            0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
        input_ = ::fdopen(fds[1], "w");
    }
    ~RunningGame() {
        if (pid_ > 0) finish();
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    pid_t pid() const { return pid_; }
    void send(const std::string& lines) {
        std::fputs(lines.c_str(), input_);
        std::fflush(input_);
    }
    // Whether it ended by itself (the result is kept for finish()).
    bool ended() {
        if (!done_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) done_ = true;
        return done_;
    }
    // Closes its input and waits for it to end.
    GameRun finish() {
        if (input_ != nullptr) std::fclose(input_);
        input_ = nullptr;
        if (!done_) ::waitpid(pid_, &status_, 0);
        done_ = true;
        pid_ = -1;
        GameRun run;
        run.exit_code = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
        run.out = hardening::read_text(out_);
        run.err = hardening::read_text(err_);
        return run;
    }

private:
    std::string out_, err_;
    pid_t pid_ = -1;
    std::FILE* input_ = nullptr;
    int status_ = 0;
    bool done_ = false;
};

// Waits (up to thirty seconds) until `ready` holds. A running game's first save once took more
// than five seconds in a full suite, on a disk still busy with a large deletion.
template <class Ready>
bool wait_for(Ready ready) {
    for (int i = 0; i < 3000; ++i) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Tcoins as a running game has saved it, read from a snapshot (what the report does).
int saved_coins(const std::string& data) {
    prefs::ValueMap values;
    std::vector<prefs::Event> events;
    if (!prefs::PrefsFile::open_snapshot(store_path_in(data), values, events, nullptr).file)
        return -1;
    const auto it = values.find("Tcoins");
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                         : -1;
}

std::string store_files(const std::string& data) {
    return hardening::read_text(store_path_in(data)) +
           hardening::read_text(store_path_in(data) + "-wal");
}

int stored_int(const std::string& data, const std::string& key) {
    return PrefStore::open(store_path_in(data), nullptr)->get_int(key);
}

std::size_t count_lines(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) n += c == '\n' ? 1 : 0;
    return n;
}

TEST(OneOwner, ASecondGameIsRefusedInOneLineAndTheFirstLosesNothing) {
    TempDir dir;
    const std::string data = dir.file("data");
    RunningGame first(dir, data, "first");
    first.send("pref set int Tcoins 120\nframes 1\n");
    ASSERT_TRUE(wait_for([&] { return saved_coins(data) == 120; }));
    // Keys that are not progress reach the file up to a second after they change: the first game
    // is left to settle, so that whatever changes from here on was written by the second.
    std::string before = store_files(data);
    ASSERT_TRUE(wait_for([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const std::string now = store_files(data);
        const bool settled = now == before;
        before = now;
        return settled;
    }));
    hardening::write_text(dir.file("second.brs"), "pref set int Tcoins 999\nframes 1\n");
    const GameRun second = hardening::run_game(
        dir, {"--headless", "--data-dir", data, "--script", dir.file("second.brs")});
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_THAT(second.err, HasSubstr("the data folder " + data + " is in use by process"));
    EXPECT_THAT(second.err, HasSubstr("close that game first"));
    EXPECT_EQ(count_lines(second.err), 1u) << second.err;
    EXPECT_TRUE(store_files(data) == before) << "the refused game wrote";

    // Import and export of the folder in use are refused too; the report reads a snapshot.
    std::ostringstream out, err;
    hardening::write_text(dir.file("in.json"),
                          progress_document({{"Tcoins", prefs::Value{5}}}).dump());
    EXPECT_EQ(import_progress(data, dir.file("in.json"), out, err), 1);
    EXPECT_EQ(export_progress(data, dir.file("out.json"), out, err), 1);
    EXPECT_THAT(err.str(), HasSubstr("close the game first; nothing changed"));
    EXPECT_THAT(err.str(), HasSubstr("close the game first; nothing exported"));
    EXPECT_FALSE(fs::exists(dir.file("out.json")));
    first.send("load 1\nframes 2\n");
    EXPECT_EQ(print_level_report(data, true, out, err), 0) << err.str();

    first.send("pref set int Tcoins 130\nframes 1\nexpect pref.Tcoins 130\n");
    const GameRun done = first.finish();
    EXPECT_EQ(done.exit_code, 0) << done.err;
    EXPECT_EQ(stored_int(data, "Tcoins"), 130);

    // Once the game has closed, the same import goes through.
    EXPECT_EQ(import_progress(data, dir.file("in.json"), out, err), 0) << err.str();
    EXPECT_EQ(stored_int(data, "Tcoins"), 5);
}

TEST(OneOwner, OfTwoGamesStartedAtOnceExactlyOnePlays) {
    TempDir dir;
    const std::string data = dir.file("data");
    // Both are alive together: neither ends before its input is closed.
    RunningGame a(dir, data, "a"), b(dir, data, "b");
    a.send("pref set int Tcoins 11\nframes 1\n");
    b.send("pref set int Tcoins 22\nframes 1\n");
    ASSERT_TRUE(wait_for([&] { return a.ended() || b.ended(); }));
    const bool a_plays = !a.ended();
    RunningGame& player = a_plays ? a : b;
    RunningGame& refused = a_plays ? b : a;
    ASSERT_TRUE(wait_for([&] { return saved_coins(data) == (a_plays ? 11 : 22); }));
    EXPECT_FALSE(player.ended());
    const GameRun no = refused.finish();
    EXPECT_EQ(no.exit_code, 1);
    // Within the instant before the owner has written its id, the refusal names no process.
    EXPECT_THAT(no.err,
                ::testing::AnyOf(HasSubstr("is in use by process " + std::to_string(player.pid())),
                                 HasSubstr("is in use by another process")));
    const GameRun yes = player.finish();
    EXPECT_EQ(yes.exit_code, 0) << yes.err;
    EXPECT_EQ(stored_int(data, "Tcoins"), a_plays ? 11 : 22);
}

// Whatever the temporary folder is like, a script run without --data-dir never writes into the
// player's folder and never crashes.
TEST(RunnerStore, WithoutAUsableTemporaryFolderTheRunKeepsItsStoreInMemory) {
    struct Case {
        const char* name;
        const char* tmpdir;  // relative to the test's folder
    };
    const Case cases[] = {
        {"missing", "no/such/folder"},
        {"a file", "a-file"},
        {"read-only", "read-only"},
    };
    TempDir dir;
    hardening::write_text(dir.file("a-file"), "x");
    fs::create_directory(dir.file("read-only"));
    fs::permissions(dir.file("read-only"), fs::perms::owner_read | fs::perms::owner_exec);
    hardening::write_text(dir.file("coins.brs"),
                          "pref set int Tcoins 40\nframes 2\nexpect pref.Tcoins 40\n");
    for (const Case& c : cases) {
        const std::string home = dir.file(std::string("home-") + c.name);
        const GameRun run =
            hardening::run_game(dir, {"--headless", "--script", dir.file("coins.brs")},
                                test::obeying_permission_bits() + " env -u XDG_DATA_HOME HOME='" +
                                    home + "' TMPDIR='" + dir.file(c.tmpdir) + "'");
        EXPECT_EQ(run.exit_code, 0) << c.name << ": " << run.err;
        EXPECT_THAT(run.err, HasSubstr("preferences are kept in memory for this run")) << c.name;
        EXPECT_FALSE(fs::exists(home)) << c.name << ": the player's folder was touched";
    }
}

// A healthy store that cannot be opened right now is not damage: the run plays from memory, says
// so, reports what it could not save, and the store is as it was for the next run.
TEST(CannotOpen, TooFewDescriptorsLeaveAHealthyStoreAlone) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own runtime needs descriptors of its own (its type checks read the process's
    // memory map) and reports false errors when there are none; the release suite runs this case.
    GTEST_SKIP() << "the sanitizer runtime cannot run with five descriptors";
#endif
    TempDir dir;
    const std::string data = dir.file("data");
    PrefStore::open(store_path_in(data), nullptr)->set_int("Tcoins", 77);
    const std::string before = hardening::read_text(store_path_in(data));
    hardening::write_text(dir.file("play.brs"), "pref set int Tcoins 78\nframes 1\n");
    const GameRun run = hardening::run_game(
        dir, {"--headless", "--data-dir", data, "--script", dir.file("play.brs")},
        "prlimit --nofile=5");
    EXPECT_EQ(run.exit_code, 4) << run.err;
    EXPECT_THAT(run.err, HasSubstr("kept in memory"));
    // Without a descriptor to spare the file cannot be read either, and the line says so rather
    // than that it holds nothing.
    EXPECT_THAT(run.err, HasSubstr("(its saved values could not be read either: "));
    EXPECT_THAT(run.err, HasSubstr("1 change(s) of this run could not be saved"));
    EXPECT_THAT(run.err, Not(HasSubstr("damaged")));
    EXPECT_EQ(hardening::read_text(store_path_in(data)), before);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("damaged")));
    EXPECT_EQ(stored_int(data, "Tcoins"), 77);
}

// A full disk (here: a file size limit, which fails writes the same way) must not end in exit 0
// with nothing said: the run says at exit how many changes were lost and exits 4, and what was
// saved before the disk filled stays.
TEST(UnsavedProgress, ARunWhoseSavesFailSaysSoAndExitsFour) {
    TempDir dir;
    const std::string data = dir.file("data");
    hardening::write_text(dir.file("fill.brs"),
                          "pref set int Tcoins 5\nframes 1\n"
                          "pref set string big " +
                              std::string(300000, 'x') +
                              "\nframes 1\npref set int Tcoins 6\nframes 1\n");
    const GameRun run = hardening::run_game(
        dir, {"--headless", "--data-dir", data, "--script", dir.file("fill.brs")},
        "trap '' XFSZ; exec prlimit --fsize=200000");
    EXPECT_EQ(run.exit_code, 4) << run.err;
    EXPECT_THAT(run.err, HasSubstr("could not save to " + store_path_in(data)));
    EXPECT_THAT(run.err, HasSubstr("2 change(s) of this run could not be saved"));
    EXPECT_EQ(stored_int(data, "Tcoins"), 5);
}

}  // namespace
}  // namespace br
