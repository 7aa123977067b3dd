// The real game window taken off the screen under a virtual display, as a desktop does it: the
// window unmapped, then its focus given to another window. While it is away no frame is
// presented and the countdown stands still; coming back, the level is on its pause panel.
#include <gtest/gtest.h>

#if defined(BR_HAS_X11)

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<std::string> read_lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);  // its own group, ended as one
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attr);
    return pid;
}

bool wait_for(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// A virtual display of its own (xvfb-run picks a free number and its authority file) that lasts
// as long as the test.
class Display {
public:
    explicit Display(const fs::path& dir) : where_(dir / "display.txt") {
        const std::string sh =
            "echo \"$DISPLAY $XAUTHORITY\" > " + where_.string() + "; exec sleep 300";
        pid_ = spawn({"/bin/sh", "-c",
                      "exec xvfb-run -a -s '-screen 0 1080x1920x24' /bin/sh -c '" + sh + "'"});
        std::string name, auth;
        if (pid_ < 0 ||
            !wait_for([&] { return std::ifstream(where_) >> name >> auth ? true : false; }, 30s))
            return;
        setenv("DISPLAY", name.c_str(), 1);
        setenv("XAUTHORITY", auth.c_str(), 1);
        x_ = XOpenDisplay(name.c_str());
    }
    ~Display() {
        if (x_) XCloseDisplay(x_);
        if (pid_ > 0) {
            kill(-pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    ::Display* x() const { return x_; }

    // The top-level window titled `title`, or 0.
    Window find(const std::string& title) const {
        Window root = DefaultRootWindow(x_), parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(x_, root, &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(x_, children[i], &name) && name) {
                if (title == name) found = children[i];
                XFree(name);
            }
        }
        if (children) XFree(children);
        return found;
    }

private:
    fs::path where_;
    pid_t pid_ = -1;
    ::Display* x_ = nullptr;
};

// Focus can only go to a window on the screen: waits until it is (a mapping takes a moment).
void give_focus(::Display* x, Window w) {
    XWindowAttributes a{};
    wait_for(
        [&] {
            XSync(x, False);
            return XGetWindowAttributes(x, w, &a) && a.map_state == IsViewable;
        },
        5s);
    XSetInputFocus(x, w, RevertToParent, CurrentTime);
    XSync(x, False);
}

struct Away {
    double game_time = 0, countdown = 0;
};

// "off_screen game_time T countdown C" and the like.
Away clock_of(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    Away a;
    in >> word >> word >> a.game_time >> word >> a.countdown;
    return a;
}

TEST(WindowOffScreen, UnmappedOrUnfocusedTheLevelStandsStillUndrawnAndComesBackPaused) {
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps installs it)";
    const fs::path dir =
        fs::temp_directory_path() / ("br-off-screen-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Display display(dir);
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    const fs::path log = dir / "frames.log";
    const std::string script = std::string(BR_SOURCE_DIR) + "/tests/window/off_screen.brs";
    const pid_t game =
        spawn({"/bin/sh", "-c",
               std::string(BR_GAME_BINARY) + " --size 540x960 --script " + script +
                   " --frame-log " + log.string() + " 2>" + (dir / "err.txt").string()});
    ASSERT_GT(game, 0);
    auto lives = [&] {
        int n = 0;
        for (const std::string& l : read_lines(log)) n += l.rfind("live", 0) == 0 ? 1 : 0;
        return n;
    };
    ::Display* x = display.x();
    ASSERT_TRUE(wait_for([&] { return lives() >= 1; }, 60s)) << "see " << (dir / "err.txt");
    const Window window = display.find("Bottle Range");
    ASSERT_NE(window, 0u);
    std::this_thread::sleep_for(1s);
    XUnmapWindow(x, window);
    XSync(x, False);
    std::this_thread::sleep_for(1500ms);
    XMapWindow(x, window);
    XSync(x, False);
    give_focus(x, window);  // as a window manager does for a window mapped again

    ASSERT_TRUE(wait_for([&] { return lives() >= 2; }, 30s)) << "see " << (dir / "err.txt");
    const Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 100, 100, 0, 0, 0);
    XMapWindow(x, other);
    give_focus(x, window);
    std::this_thread::sleep_for(1s);
    give_focus(x, other);
    std::this_thread::sleep_for(1500ms);
    give_focus(x, window);

    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the script's checks; see " << (dir / "err.txt");

    // Each time away: one leaving and one coming back, nothing presented between them, and the
    // game's clock where it was.
    int times_away = 0, frames_while_away = 0, frames_after = 0;
    bool away = false;
    Away left;
    for (const std::string& line : read_lines(log)) {
        if (line.rfind("off_screen", 0) == 0) {
            EXPECT_FALSE(away);
            away = true;
            left = clock_of(line);
        } else if (line.rfind("on_screen", 0) == 0) {
            ASSERT_TRUE(away);
            away = false;
            ++times_away;
            const Away back = clock_of(line);
            EXPECT_EQ(back.countdown, left.countdown) << "the countdown stood still";
            EXPECT_EQ(back.game_time, left.game_time) << "no game time passed";
        } else if (line.rfind("frame_ms", 0) == 0) {
            (away ? frames_while_away : frames_after) += 1;
        }
    }
    EXPECT_EQ(times_away, 2) << "unmapped once, unfocused once";
    EXPECT_EQ(frames_while_away, 0);
    EXPECT_GT(frames_after, 10) << "frames are presented on the screen";
    fs::remove_all(dir);
}

}  // namespace

#else

TEST(WindowOffScreen, NeedsX11) {
    GTEST_SKIP() << "built without X11";
}

#endif
