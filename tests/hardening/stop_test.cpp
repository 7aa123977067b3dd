// How a run ends when it did not choose to: a stop signal (the run saves, removes its temporary
// folder and says so), no home folder to keep progress in (it refuses, writing nothing), and no
// memory left (it says so and exits 5, the store keeping its last commit).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/progress_cli.hpp"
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

bool wait_until(const std::function<bool()>& ready, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The game started with `args`, standard input from `input` (a file or a FIFO), its temporary
// folder `tmp`; output into `out`.
pid_t start_game(const std::vector<std::string>& args, const std::string& input,
                 const std::string& out, const std::string& tmp) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<std::string> env{"TMPDIR=" + tmp, "HOME=" + tmp};
    std::vector<char*> argv{const_cast<char*>(BR_GAME_BINARY)}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn(&pid, BR_GAME_BINARY, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The exit status, or -1 when the child had not ended within the limit (it is then killed).
int exit_status(pid_t pid, std::chrono::seconds limit) {
    int status = 0;
    const bool ended = wait_until([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> temporary_folders(const std::string& tmp) {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().rfind("bottle-range-", 0) == 0)
            left.push_back(e.path().string());
    return left;
}

// A headless run stopped by SIGINT, SIGTERM or SIGHUP: while it waits for a line of standard
// input, or in the middle of a script of a million frames, with the player's folder or its own
// temporary store. The value it set is saved, its temporary folder is gone, and it says why it
// stopped with the shell's status for the signal.
TEST(StopSignals, AHeadlessRunSavesAndRemovesItsTemporaryFolder) {
    const char* const kScript = "load 1\npref set int Tcoins 77\nframes 1\nprint pref.Tcoins\n";
    struct Mode {
        const char* what;
        bool from_input;  // else from a script file
        bool data_dir;    // else the run's temporary store
    };
    const Mode modes[] = {{"standard input", true, true},
                          {"script, data folder", false, true},
                          {"script, temporary store", false, false}};
    for (const Mode& m : modes) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(::testing::Message() << m.what << ", signal " << signal);
            TempDir dir;
            const std::string tmp = dir.file("tmp"), data = dir.file("data");
            fs::create_directories(tmp);
            hardening::write_text(dir.file("long.brs"), std::string(kScript) + "frames 1000000\n");
            std::vector<std::string> args{"--headless"};
            if (m.data_dir) args.insert(args.end(), {"--data-dir", data});
            std::string input = "/dev/null";
            if (m.from_input) {
                input = dir.file("input");
                hardening::write_text(input, kScript);  // then it waits: a FIFO would block
                ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
                input = dir.file("fifo");
            } else {
                args.insert(args.end(), {"--script", dir.file("long.brs")});
            }
            // A FIFO held open for writing here, so that the game's read waits instead of ending.
            int writer = -1;
            std::thread opener;
            if (m.from_input)
                opener = std::thread([&] { writer = ::open(input.c_str(), O_WRONLY); });
            const pid_t pid = start_game(args, input, dir.file("out"), tmp);
            ASSERT_GT(pid, 0);
            if (m.from_input) {
                opener.join();
                const std::string lines = hardening::read_text(dir.file("input"));
                ASSERT_EQ(::write(writer, lines.data(), lines.size()),
                          static_cast<ssize_t>(lines.size()));
            }
            ASSERT_TRUE(wait_until(
                [&] {
                    return hardening::read_text(dir.file("out")).find("pref.Tcoins = 77") !=
                           std::string::npos;
                },
                std::chrono::seconds(30)));
            ::kill(pid, signal);
            EXPECT_EQ(exit_status(pid, std::chrono::seconds(10)), 128 + signal);
            if (writer >= 0) ::close(writer);
            EXPECT_THAT(hardening::read_text(dir.file("out")), HasSubstr("stopped by SIG"));
            EXPECT_THAT(temporary_folders(tmp), ::testing::IsEmpty());
            if (m.data_dir) {
                EXPECT_EQ(PrefStore::open(store_path_in(data), nullptr)->get_int("Tcoins"), 77);
            }
        }
    }
}

// Without HOME the password database names the home folder; without either, a run that would
// keep the player's progress refuses in one line and writes nothing where it was started.
TEST(DataFolder, WithoutHomeThePasswordDatabaseNamesItOrTheGameRefuses) {
    TempDir dir;
    const passwd* me = ::getpwuid(::getuid());
    ASSERT_NE(me, nullptr);
    const GameRun run = hardening::run_game(dir, {"progress", "export", dir.file("out.json")},
                                            "env -u HOME -u XDG_DATA_HOME");
    EXPECT_THAT(run.err,
                HasSubstr(std::string(me->pw_dir) + "/.local/share/bottle-range/prefs.db"));
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run the game as a user with no entry";
    ::chmod(dir.path().c_str(), 0777);
    // The stranger runs a copy of the program: the build folder may sit in a folder only its
    // owner can enter (a clone in a 0700 temporary folder).
    const fs::path stranger_bin = dir.path() + "/stranger-bin";
    fs::create_directory(stranger_bin);
    fs::permissions(stranger_bin, fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    const fs::path program = stranger_bin / "bottle-range";
    fs::copy_file(BR_GAME_BINARY, program);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"progress", "export", "out.json"}, {"report"}}) {
        const GameRun refused = hardening::run_program(
            dir, program.string(), args,
            "setpriv --reuid=4000000 --regid=4000000 --clear-groups env -u HOME -u "
            "XDG_DATA_HOME");
        EXPECT_EQ(refused.exit_code, 1) << refused.err;
        EXPECT_EQ(refused.err, std::string(kNoDataDirMessage) + "\n");
    }
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_THAT(e.path().filename().string(), Not(HasSubstr("bottle-range")));
}

// Under an address-space limit a little above what the game needs to start, allocations fail at
// every stage (the physics world's pools, the level, the store): each run finishes, or says "out
// of memory" and exits 5, and the store keeps every value it held.
TEST(OutOfMemory, EveryRunFinishesOrSaysOutOfMemoryAndTheStoreKeepsItsValues) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    TempDir dir;
    const std::string data = dir.file("data");
    {
        auto store = PrefStore::open(store_path_in(data), nullptr);
        store->set_int("Tcoins", 1050);
        store->set_int("level_complete", 20);
    }
    hardening::write_text(dir.file("play.brs"),
                          "load 1\nframes 5\npref set string level_name level_3\n"
                          "pref set int level_num 3\nload main_scene\nframes 100\n"
                          "pref set int Tcoins 1051\nframes 1\n");
    hardening::write_text(dir.file("empty.brs"), "");
    const auto limited = [&](long kb, const std::string& script) {
        return hardening::run_game(dir, {"--headless", "--data-dir", data, "--script", script},
                                   "prlimit --as=" + std::to_string(kb * 1024));
    };
    // The least limit under which an empty script runs: below it the loader or the program's
    // static set-up (before main) fails, where nothing of the game can answer yet.
    long low = 4000, high = 400000;
    while (high - low > 200) {
        const long mid = (low + high) / 2;
        (limited(mid, dir.file("empty.brs")).exit_code == 0 ? high : low) = mid;
    }
    int out_of_memory = 0;
    for (long kb = high; kb < high + 12000; kb += 250) {
        const GameRun run = limited(kb, dir.file("play.brs"));
        SCOPED_TRACE(::testing::Message()
                     << kb << " KB: exit " << run.exit_code << ", " << run.err);
        EXPECT_TRUE(run.exit_code == 0 || run.exit_code == 5);
        if (run.exit_code == 5) {
            EXPECT_THAT(run.err, HasSubstr("out of memory"));
            ++out_of_memory;
        }
        auto store = PrefStore::open(store_path_in(data), nullptr);
        EXPECT_EQ(store->get_int("level_complete"), 20);
        EXPECT_THAT(store->get_int("Tcoins"), ::testing::AnyOf(1050, 1051));
        store->set_int("Tcoins", 1050);
    }
    EXPECT_GT(out_of_memory, 0) << "no limit in the sweep ran out of memory";
}

}  // namespace
}  // namespace br
