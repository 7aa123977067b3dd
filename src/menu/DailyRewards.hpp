// The daily reward calendar: which day may be claimed now, and the claim itself.
#pragma once

#include <string>
#include <vector>

#include "content/menu_content.hpp"
#include "menu/DailyRewardsCore.hpp"
#include "progress/keys.hpp"

namespace br {

class DailyRewards : public DailyRewardsCore<DailyRewards> {
    BR_CLASS_NAME(DailyRewards)
public:
    static constexpr const char* LAST_REWARD_TIME = keys::LastRewardTime;
    static constexpr const char* LAST_REWARD = keys::LastReward;
    static constexpr const char* DEBUG_TIME = keys::DebugTime;
    static constexpr const char* FMT = "O";

    std::vector<Reward> rewards;
    RewardTime lastRewardTime{};
    int availableReward = 0;
    int lastReward = 0;
    bool keepOpen = false;
    Event<int> onClaimPrize;
    RewardTicks debugTime{0};

    static void bind(ClassBindings& b);
    void start() override;
    // The clock's start: device time, the stored test offset, the check, then onInitialize.
    void begin_clock();
    void on_app_pause(bool paused) override;

    void CheckRewards();
    void ClaimPrize();
    // The reward of a day (1-based); an empty reward for a day outside the calendar.
    Reward GetReward(int day) const;
    // Time left until the next reward may be claimed.
    RewardTicks GetTimeDifference() const;
    void Reset();
    // Moves the reward clock's shift by `hours`, stopping at kMaxRewardShiftHours either way.
    void shift_debug_time(long long hours);

private:
    int debug_hours() const;
    // Fields worked out on reading, as scripts see them.
    Value now_text() const;
    Value reward_count() const;
    Value last_reward_text() const;
    Value debug_time_value() const;
    bool set_debug_time(const std::string& text);
};

}  // namespace br
