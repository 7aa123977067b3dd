// The daily reward calendar: claim rules on the reward clock, stored in three keys.
#include "menu/DailyRewards.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "servers/prefs/store.hpp"

namespace br {

namespace {

using Hours = std::chrono::duration<double, std::ratio<3600>>;

// A count below 1 leaves just the unit: 5 and "coins" give "5 coins", 0 gives "coins".
std::string reward_name(const Reward& r) {
    return r.reward >= 1 ? fmt::format("{} {}", r.reward, r.unit) : r.unit;
}

}  // namespace

// Hours are not wrapped into days: 93784 seconds print as 26:03:04.
std::string format_reward_span(RewardTicks span) {
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

void DailyRewards::bind(ClassBindings& b) {
    b.field("isSingleton", &DailyRewards::isSingleton);
    b.field("errorMessage", &DailyRewards::errorMessage);
    b.field("isErrorConnect", &DailyRewards::isErrorConnect);
    b.computed("now", &DailyRewards::now_text);
    b.field("maxRetries", &DailyRewards::maxRetries);
    b.field("isInitialized", &DailyRewards::isInitialized);
    b.computed("rewards", &DailyRewards::reward_count);
    b.computed("lastRewardTime", &DailyRewards::last_reward_text);
    b.field("availableReward", &DailyRewards::availableReward);
    b.field("lastReward", &DailyRewards::lastReward);
    b.field("keepOpen", &DailyRewards::keepOpen);
    b.computed("debugTime", &DailyRewards::debug_time_value, &DailyRewards::set_debug_time);
    b.op("CheckRewards", &DailyRewards::CheckRewards);
    b.op("ClaimPrize", &DailyRewards::ClaimPrize);
    b.op("Reset", &DailyRewards::Reset);
}

Value DailyRewards::now_text() const {
    return format_reward_time(now, device_utc_offset());
}

Value DailyRewards::reward_count() const {
    return static_cast<int>(rewards.size());
}

Value DailyRewards::last_reward_text() const {
    return format_reward_time(lastRewardTime, device_utc_offset());
}

Value DailyRewards::debug_time_value() const {
    return debug_hours();
}

bool DailyRewards::set_debug_time(const std::string& text) {
    auto hours = parse_int(text);
    // Widened before std::abs because the lowest int has no positive counterpart. Text that does
    // not parse or lies beyond the limit is refused, and debugTime keeps its old value.
    if (!hours || std::abs(static_cast<long long>(*hours)) > kMaxRewardShiftHours) return false;
    debugTime = std::chrono::hours(*hours);
    return true;
}

void DailyRewards::start() {
    begin_clock();
}

// The stored shift must be in debugTime before CheckRewards adds it to now, and onInitialize comes
// last so that its listeners find availableReward already worked out.
void DailyRewards::begin_clock() {
    InitializeDate();
    const int stored = engine().prefs().get_int(DEBUG_TIME);
    if (std::abs(static_cast<long long>(stored)) > kMaxRewardShiftHours) {
        // Beyond it the clock would leave the years a claim time can be written in.
        engine().log().write(fmt::format(
            "DebugTime {} is beyond {} hours either way; the reward clock is not shifted", stored,
            kMaxRewardShiftHours));
        debugTime = RewardTicks{0};
    } else {
        debugTime = std::chrono::hours(stored);
    }
    CheckRewards();
    onInitialize.raise(false, "");
}

void DailyRewards::on_app_pause(bool paused) {
    OnApplicationPause(paused);
    CheckRewards();
}

// Works out availableReward from the stored claim and the shifted clock: 0 means nothing to claim,
// otherwise it is the day to pay, counted from 1. It reads the store but changes only members.
void DailyRewards::CheckRewards() {
    PrefStore& prefs = engine().prefs();
    const std::string stored = prefs.get_string(LAST_REWARD_TIME);
    lastReward = prefs.get_int(LAST_REWARD);
    if (stored.empty()) {
        availableReward = 1;
        return;
    }
    const auto parsed = parse_reward_time(stored);
    if (!parsed) {
        // A damaged claim time must neither crash the menu nor lock the calendar: no claim at all.
        engine().log().write(
            fmt::format("LastRewardTime \"{}\" is not a valid time; counted as no claim", stored));
        availableReward = 1;
        lastReward = 0;
        return;
    }
    lastRewardTime = *parsed;
    const double hours = Hours(now + debugTime - lastRewardTime).count();
    // Counts full 24-hour spans, not calendar dates: 23.9 hours after a claim give 0, 24 up to
    // just under 48 give 1, and from 48 on the calendar starts over. The sign is dropped, so the
    // distance counts in either direction.
    const int days = static_cast<int>(std::fabs(hours) / 24.0);
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1) {
        // A stored day outside the calendar (edited by hand) starts it again, like its last day.
        if (lastReward >= static_cast<int>(rewards.size()) || lastReward < 0) {
            availableReward = 1;
            lastReward = 0;
        } else {
            // With seven rewards, a lastReward of 3 offers day 4 and 6 offers day 7; 7 itself has
            // gone to the branch above.
            availableReward = lastReward + 1;
            engine().log().write(fmt::format(" Player can claim prize {}", availableReward));
        }
    } else {
        availableReward = 1;
        lastReward = 0;
    }
}

void DailyRewards::ClaimPrize() {
    if (availableReward >= 1) {
        // The claim time is checked before anything is paid: a time its own reader would not take
        // back would count as no claim at the next start, and the same day would pay again.
        const std::string when = format_reward_time(now + debugTime, device_utc_offset());
        if (!parse_reward_time(when)) {
            engine().log().error(fmt::format(
                "the claim time {} cannot be kept; nothing claimed, nothing paid", when));
            return;
        }
        // Raised before the three keys below are written, and with the day number rather than the
        // Reward.
        onClaimPrize.raise(availableReward);
        engine().log().write(
            fmt::format(" Reward [{}] Claimed!", reward_name(GetReward(availableReward))));
        PrefStore& prefs = engine().prefs();
        prefs.set_int(LAST_REWARD, availableReward);
        prefs.set_string(LAST_REWARD_TIME, when);
        // The claim time already includes the shift, so the shift is kept with it; the next start
        // then measures on the same shifted clock.
        prefs.set_int(DEBUG_TIME, debug_hours());
    } else {
        engine().log().write("Error! The player is trying to claim the same reward twice.");
    }
    // Reads back the claim just stored, which brings availableReward to 0 so that a repeated call
    // takes the refusing branch.
    CheckRewards();
}

// Days count from 1 and the vector from 0; a day outside the calendar gives a default Reward.
Reward DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) return Reward{};
    return rewards[static_cast<std::size_t>(day - 1)];
}

// Time left until 24 hours after the last claim: 19 hours when it was 5 hours ago, negative once
// the day is over. It relies on the lastRewardTime that CheckRewards loaded.
RewardTicks DailyRewards::GetTimeDifference() const {
    return lastRewardTime - now - debugTime + std::chrono::hours(24);
}

// Clears the stored keys alone. The members keep their values until CheckRewards runs again, and
// debugTime is not read back from the store before begin_clock.
void DailyRewards::Reset() {
    PrefStore& prefs = engine().prefs();
    prefs.remove(LAST_REWARD);
    prefs.remove(LAST_REWARD_TIME);
    prefs.remove(DEBUG_TIME);
}

void DailyRewards::shift_debug_time(long long hours) {
    const long long now_hours = debug_hours();
    const long long limit = kMaxRewardShiftHours;
    // The inner clamp keeps the sum from overflowing on huge requests, yet twice the limit still
    // reaches from one end to the other. If the limit were 100, a request of 500 made at -100
    // would be cut to 200 and land on 100.
    const long long moved =
        std::clamp(now_hours + std::clamp(hours, -2 * limit, 2 * limit), -limit, limit);
    debugTime = std::chrono::hours(moved);
}

int DailyRewards::debug_hours() const {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(debugTime).count());
}

BR_REGISTER_CLASS(DailyRewards);

}  // namespace br
