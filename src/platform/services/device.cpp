// The simulated device and the desktop link opener.
#include "platform/services/device.hpp"

#include <algorithm>
#include <cerrno>
#include <ctime>

#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
// Simulates a device whose clock can be shifted, whose random draws can be queued ahead and whose
// opened links are recorded. open_url() passes an address through link_is_safe() and, if launching
// is on, to launch_link(), which starts a child process and keeps its pid until reap_links()
// collects it. utc_offset() builds on now(), so it follows the shifted clock too.
extern char** environ;
#endif

namespace br {

// The low bit is forced to 1 because a zero xorshift state stays zero, and every unqueued draw
// would then return min.
SimulatedDevice::SimulatedDevice()
    : random_state_(static_cast<unsigned long long>(Clock::now().time_since_epoch().count()) |
                    1ull) {}

SimulatedDevice::~SimulatedDevice() {
    reap_links();
}

void SimulatedDevice::open_url(const std::string& url) {
    if (!link_is_safe(url)) {
        if (log_) log_("device: refused to open a link that is not a plain http(s) address");
        return;
    }
    urls_.push_back(url);
    if (launch_links_) launch_link(url);
}

// Clamping the step first keeps the sum from overflowing, and twice the limit still spans the
// whole range: with a limit of 100, a shift of -100 moved by 1000 becomes -100 + 200 = 100.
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

// An empty range returns min without using up a queued value. Queued values are clamped into the
// range, so 9 drawn from 0 to 5 exclusive gives 4, and the generator does not advance.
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

bool link_is_safe(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes would be negative and count as control characters
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

#if !defined(__EMSCRIPTEN__)
namespace {
// Openers started and not yet collected. The game is single-threaded; so is this list.
std::vector<pid_t>& running_openers() {
    static std::vector<pid_t> pids;
    return pids;
}
}  // namespace
#endif

bool launch_link(const std::string& url) {
#if !defined(__EMSCRIPTEN__)
    // Collects finished openers first, so they do not pile up as zombies between launches.
    reap_links();
    // The opener gets the address as a single argument, no shell involved.
    if (!link_is_safe(url)) return false;
    std::string opener = "xdg-open";
    std::string address = url;
    char* argv[] = {opener.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    running_openers().push_back(pid);
    return true;
#else
    (void)url;
    return false;
#endif
}

std::size_t reap_links() {
#if !defined(__EMSCRIPTEN__)
    auto& pids = running_openers();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t pid) {
                                  int status = 0;
                                  const pid_t r = waitpid(pid, &status, WNOHANG);
                                  // waitpid gives 0 while the opener still runs, so its pid is
                                  // kept; ECHILD means there is no such child left to collect, so
                                  // it is dropped.
                                  return r == pid || (r < 0 && errno == ECHILD);
                              }),
               pids.end());
    return pids.size();
#else
    return 0;
#endif
}

}  // namespace br
