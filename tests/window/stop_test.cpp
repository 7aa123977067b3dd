// A script running in the real window (under a virtual display) stops on SIGINT and SIGTERM after
// the frame it is in, saving what it set, instead of running its script to the end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/progress_cli.hpp"
#include "servers/prefs/store.hpp"

namespace br {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WindowStop, AScriptStopsOnInterruptAndTerminateAfterSaving) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/deps installs it)";
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(::testing::Message() << "signal " << signal);
        const fs::path dir =
            fs::temp_directory_path() / ("br-window-stop-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path script = dir / "long.brs", out = dir / "out.txt", pid_file = dir / "pid";
        // A million frames would take hours in the window.
        std::ofstream(script) << "load 1\npref set int Tcoins 77\nframes 1\nprint pref.Tcoins\n"
                                 "frames 1000000\n";
        const std::string data = (dir / "data").string();
        // The shell writes its own process id, then becomes the game: the signal goes to the game.
        const std::string command =
            "exec xvfb-run -a -s '-screen 0 1080x1920x24' sh -c 'echo $$ > \"$0\"; exec \"$@\"' '" +
            pid_file.string() + "' '" BR_GAME_BINARY "' --size 270x480 --data-dir '" + data +
            "' --script '" + script.string() + "' >'" + out.string() + "' 2>&1";
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        pid_t wrapper = -1;
        ASSERT_EQ(
            posix_spawn(&wrapper, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ),
            0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (read_text(out).find("pref.Tcoins = 77") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_THAT(read_text(out), ::testing::HasSubstr("pref.Tcoins = 77"));
        const pid_t game = std::atoi(read_text(pid_file).c_str());
        ASSERT_GT(game, 0);
        ASSERT_EQ(::kill(game, signal), 0);
        // Generous: the run must stop long before its script would end, not within a budget.
        int status = 0;
        const auto stop_by = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (::waitpid(wrapper, &status, WNOHANG) == 0 &&
               std::chrono::steady_clock::now() < stop_by)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (::kill(wrapper, 0) == 0 && ::waitpid(wrapper, &status, WNOHANG) == 0) {
            ::kill(game, SIGKILL);
            ::waitpid(wrapper, &status, 0);
            ADD_FAILURE() << "the window ran on after the signal";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << read_text(out);
        EXPECT_THAT(read_text(out), ::testing::HasSubstr("stopped by SIG"));
        EXPECT_EQ(PrefStore::open(store_path_in(data), nullptr)->get_int("Tcoins"), 77);
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace br
