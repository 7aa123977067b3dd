// The reward clock shared by reward calendars: device time, run on by unscaled frame time.
#pragma once

#include <chrono>
#include <string>

#include "menu/event.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/device.hpp"
#include "progress/reward_time.hpp"

namespace br {

// "HH:MM:SS" of a time span (whole hours may exceed 23, so a long wait is not shown modulo a day).
std::string format_reward_span(RewardTicks span);

template <class Derived>
class DailyRewardsCore : public Behaviour<Derived> {
public:
    bool isSingleton = false;
    std::string errorMessage;
    bool isErrorConnect = false;
    RewardTime now{};
    int maxRetries = 3;
    Event<bool, std::string> onInitialize;
    bool isInitialized = false;

    void InitializeDate() {
        now = device_now();
        isInitialized = true;
    }
    void RefreshTime() { now = device_now(); }
    void TickTime() {
        if (!isInitialized) return;
        const std::chrono::duration<double> frame(this->engine().unscaled_delta_time());
        const auto step = std::chrono::duration_cast<RewardTicks>(frame);
        // The clock stops at the end of its ticks rather than wrapping into the distant past.
        if (now.time_since_epoch() <= RewardTicks::max() - step) now += step;
    }
    static std::string GetFormattedTime(RewardTicks span) { return format_reward_span(span); }
    void OnApplicationPause(bool paused) {
        if (!paused) RefreshTime();
    }

protected:
    RewardTime device_now() const {
        return std::chrono::floor<RewardTicks>(this->engine().device().now());
    }
    std::chrono::seconds device_utc_offset() const { return this->engine().device().utc_offset(); }
};

}  // namespace br
