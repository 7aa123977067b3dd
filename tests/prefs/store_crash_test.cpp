// A writer killed at a random moment loses no frame it had finished, and leaves a sound file.
#include "prefs_test_support.hpp"
#include "servers/prefs/store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace br {
namespace {

using test::LogRecorder;
using test::RawDb;
using test::TempDir;

// The child: frames of set + commit, each frame's number sent to the parent once it is committed.
[[noreturn]] void write_frames_until_killed(const std::string& path, int report_fd) {
    auto store = PrefStore::open(path, nullptr);
    if (!store->persistent()) _exit(2);
    for (int frame = 1;; ++frame) {
        store->set_int("frame", frame);
        store->set_int("frame_copy", frame);
        store->set_string("frame_text", std::to_string(frame));
        store->append_event("frame", {{"n", frame}});
        store->commit();
        if (store->dirty_count() != 0) _exit(3);
        if (write(report_fd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
}

// The last frame number the child reported, 0 if none.
int last_reported_frame(int read_fd) {
    int last = 0;
    int frame = 0;
    while (read(read_fd, &frame, sizeof frame) == sizeof frame) last = frame;
    return last;
}

TEST(PrefStoreCrash, AKilledWriterKeepsEveryFinishedFrame) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // From "killed while opening" to a few hundred frames in.
    std::uniform_int_distribution<int> delay_us(200, 30000);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            write_frames_until_killed(path, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const int reported = last_reported_frame(fds[0]);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself, code " << WEXITSTATUS(status);

        EXPECT_EQ(RawDb(path).text("PRAGMA integrity_check"), "ok");
        LogRecorder log;
        auto store = PrefStore::open(path, log.fn());
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        const int frame = store->get_int("frame");
        EXPECT_GE(frame, reported);
        // Everything of a frame is there or nothing of it.
        EXPECT_EQ(store->get_int("frame_copy"), frame);
        EXPECT_EQ(store->get_string("frame_text"), frame > 0 ? std::to_string(frame) : "");
        EXPECT_EQ(store->events().size(), static_cast<std::size_t>(frame));
    }
}

}  // namespace
}  // namespace br
