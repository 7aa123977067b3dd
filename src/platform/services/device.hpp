// The device the game runs on: network, links, the local clock, random numbers.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace br {

using Clock = std::chrono::system_clock;

class Device {
public:
    virtual ~Device() = default;
    virtual bool network_reachable() const = 0;
    virtual void open_url(const std::string& url) = 0;
    // The local clock (what a phone shows), as an instant plus the local offset from UTC.
    virtual Clock::time_point now() const = 0;
    virtual std::chrono::seconds utc_offset() const = 0;
    // A uniform whole number in [min, max_exclusive).
    virtual int random_range(int min, int max_exclusive) = 0;
};

// The device as tests and the headless runner see it: every setting is settable, links are recorded
// (and, when `launch_links` is on, handed to the desktop's opener by argument vector, never a
// shell).
class SimulatedDevice : public Device {
public:
    SimulatedDevice();
    ~SimulatedDevice() override;
    bool network_reachable() const override { return network_; }
    void open_url(const std::string& url) override;
    Clock::time_point now() const override;
    std::chrono::seconds utc_offset() const override;
    int random_range(int min, int max_exclusive) override;

    void set_network(bool reachable) { network_ = reachable; }
    // Moves the device clock; the total shift stops at kMaxClockShift either way, so the clock
    // never leaves the range its instants can be counted in.
    void shift_clock(std::chrono::seconds by);
    static constexpr std::chrono::seconds kMaxClockShift{200LL * 366 * 24 * 3600};
    // Results of the next draws, in order (clamped into the asked range).
    void queue_random(int value) { queued_.push_back(value); }
    void set_launch_links(bool launch) { launch_links_ = launch; }
    // Where a refused link is reported (default: nowhere).
    void set_log(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    const std::vector<std::string>& urls() const { return urls_; }

private:
    bool network_ = true;
    bool launch_links_ = false;
    std::chrono::seconds clock_shift_{0};
    std::deque<int> queued_;
    std::vector<std::string> urls_;
    unsigned long long random_state_;
    std::function<void(const std::string&)> log_;
};

// A link the game may hand on: http or https, with no control characters (a line break or an
// escape in a link is never what a player clicked).
bool link_is_safe(const std::string& url);

// Opens a safe link with the desktop's opener (xdg-open), passing the address as one argument;
// false when the link is refused or the opener cannot be started.
bool launch_link(const std::string& url);
// Collects the openers that have ended, so none lingers as a zombie; the count still running.
std::size_t reap_links();

}  // namespace br
