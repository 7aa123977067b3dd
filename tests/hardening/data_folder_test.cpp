// The data folder has one owner: a second game, an import or an export while a game runs is
// refused and nothing is lost; the runner's own store never lands in the player's folder; a store
// that cannot be opened is left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "../support/permissions.hpp"
#include "app/progress_cli.hpp"
#include "app/report_cli.hpp"
#include "platform/prefs/store.hpp"
#include "support.hpp"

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
        const std::string command = "exec '" BR_GAME_BINARY "' --headless --data-dir '" + data +
                                    "' >'" + out_ + "' 2>'" + err_ + "'";
        pipe_ = ::popen(command.c_str(), "w");
    }
    ~RunningGame() {
        if (pipe_ != nullptr) finish();
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    void send(const std::string& lines) {
        std::fputs(lines.c_str(), pipe_);
        std::fflush(pipe_);
    }
    // Closes its input and waits for it to end.
    GameRun finish() {
        const int status = ::pclose(pipe_);
        pipe_ = nullptr;
        GameRun run;
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = hardening::read_text(out_);
        run.err = hardening::read_text(err_);
        return run;
    }

private:
    std::string out_, err_;
    std::FILE* pipe_ = nullptr;
};

// Waits until the owner of `data` has written its process id into the lock file.
bool wait_for_owner(const std::string& data) {
    for (int i = 0; i < 500; ++i) {
        if (!hardening::read_text(data + "/prefs.lock").empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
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
    ASSERT_TRUE(wait_for_owner(data));

    const std::string before = hardening::read_text(store_path_in(data));
    hardening::write_text(dir.file("second.brs"), "pref set int Tcoins 999\nframes 1\n");
    const GameRun second = hardening::run_game(
        dir, {"--headless", "--data-dir", data, "--script", dir.file("second.brs")});
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_THAT(second.err, HasSubstr("the data folder " + data + " is in use by process"));
    EXPECT_THAT(second.err, HasSubstr("close that game first"));
    EXPECT_EQ(count_lines(second.err), 1u) << second.err;
    EXPECT_EQ(hardening::read_text(store_path_in(data)), before) << "the refused game wrote";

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
    hardening::write_text(dir.file("a.brs"), "pref set int Tcoins 11\nframes 30\n");
    hardening::write_text(dir.file("b.brs"), "pref set int Tcoins 22\nframes 30\n");
    const std::string game = "'" BR_GAME_BINARY "' --headless --data-dir '" + data + "' --script ";
    hardening::write_text(dir.file("both.sh"), "cd '" + dir.path() + "'\n(" + game +
                                                   "a.brs 2>a.err; echo $? >a.rc) &\n(" + game +
                                                   "b.brs 2>b.err; echo $? >b.rc) &\nwait\n");
    ASSERT_EQ(std::system(("sh '" + dir.file("both.sh") + "'").c_str()), 0);
    const std::string a = hardening::read_text(dir.file("a.rc")),
                      b = hardening::read_text(dir.file("b.rc"));
    ASSERT_TRUE((a == "0\n" && b == "1\n") || (a == "1\n" && b == "0\n")) << a << b;
    const bool a_played = a == "0\n";
    EXPECT_THAT(hardening::read_text(dir.file(a_played ? "b.err" : "a.err")), HasSubstr("in use"));
    EXPECT_EQ(stored_int(data, "Tcoins"), a_played ? 11 : 22);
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
    EXPECT_THAT(run.err, HasSubstr("1 change(s) of this run could not be saved"));
    EXPECT_THAT(run.err, Not(HasSubstr("damaged")));
    EXPECT_EQ(hardening::read_text(store_path_in(data)), before);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("damaged")));
    EXPECT_EQ(stored_int(data, "Tcoins"), 77);
}

}  // namespace
}  // namespace br
