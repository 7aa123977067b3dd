// The simulated device and the desktop link opener.
#include "platform/services/device.hpp"

#include <algorithm>
#include <ctime>

#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace br {

SimulatedDevice::SimulatedDevice()
    : random_state_(static_cast<unsigned long long>(Clock::now().time_since_epoch().count()) |
                    1ull) {}

void SimulatedDevice::open_url(const std::string& url) {
    urls_.push_back(url);
    if (launch_links_) launch_link(url);
}

void SimulatedDevice::shift_clock(std::chrono::seconds by) {
    const long long limit = kMaxClockShift.count();
    const long long step = std::clamp<long long>(by.count(), -2 * limit, 2 * limit);
    clock_shift_ = std::chrono::seconds(std::clamp(clock_shift_.count() + step, -limit, limit));
}

Clock::time_point SimulatedDevice::now() const {
    return Clock::now() + clock_shift_;
}

std::chrono::seconds SimulatedDevice::utc_offset() const {
    const std::time_t t = Clock::to_time_t(now());
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

int SimulatedDevice::random_range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    if (!queued_.empty()) {
        const int v = queued_.front();
        queued_.pop_front();
        return std::clamp(v, min, max_exclusive - 1);
    }
    // xorshift64*: small, fast and good enough for game draws.
    random_state_ ^= random_state_ >> 12;
    random_state_ ^= random_state_ << 25;
    random_state_ ^= random_state_ >> 27;
    const unsigned long long r = random_state_ * 2685821657736338717ull;
    const auto span = static_cast<unsigned long long>(max_exclusive - min);
    return min + static_cast<int>((r >> 11) % span);
}

void launch_link(const std::string& url) {
#if !defined(__EMSCRIPTEN__)
    // Only web addresses are handed on; the opener gets them as a single argument, no shell
    // involved.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
    std::string opener = "xdg-open";
    std::string address = url;
    char* argv[] = {opener.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, WNOHANG);
    }
#else
    (void)url;
#endif
}

}  // namespace br
