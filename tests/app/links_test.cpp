// Links handed to the desktop's opener: only plain web addresses, and every opener collected once
// it has ended, so a long session of clicked links leaves no zombie behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../support/temp_dir.hpp"
#include "platform/services/device.hpp"

namespace br {
namespace {

namespace fs = std::filesystem;

// Puts a stand-in opener first on PATH for the life of the object: it appends its argument to a
// file and ends at once.
class FakeOpener {
public:
    FakeOpener() : saved_path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string script = dir_.file("xdg-open");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" << log() << "'\n";
        ::chmod(script.c_str(), 0755);
        setenv("PATH", (dir_.path() + ":" + saved_path_).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", saved_path_.c_str(), 1); }
    std::string log() const { return dir_.file("opened.txt"); }
    int lines() const {
        std::ifstream in(log());
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }

private:
    test::TempDir dir_;
    std::string saved_path_;
};

TEST(Links, OnlyPlainWebAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool safe;
    };
    const Case cases[] = {
        {"https://example.com/game", true},
        {"http://example.com/?a=1&b=2", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x1b[2J", false},
        {"https://example.com/\x7f", false},
        {"HTTPS://example.com/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(link_is_safe(c.url), c.safe) << c.url;

    SimulatedDevice device;
    std::vector<std::string> refused;
    device.set_log([&refused](const std::string& line) { refused.push_back(line); });
    for (const Case& c : cases) device.open_url(c.url);
    EXPECT_THAT(device.urls(),
                ::testing::ElementsAre("https://example.com/game", "http://example.com/?a=1&b=2"));
    EXPECT_EQ(refused.size(), 7u);
}

TEST(Links, EveryOpenerIsReapedOnceItEnds) {
    FakeOpener opener;
    EXPECT_FALSE(launch_link("https://example.com/\r\nx"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(launch_link("https://example.com/" + std::to_string(i)));
    for (int i = 0; i < 500 && (opener.lines() < 3 || reap_links() > 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(opener.lines(), 3) << "the refused link reached the opener, or one was not started";
    EXPECT_EQ(reap_links(), 0u);
    // No child of this process is left, running or zombie.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace br
