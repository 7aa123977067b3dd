// Reward-clock instants and their text in the round-trip "O" pattern
// ("2026-12-23T05:41:55.1234567+01:00": seven fraction digits and the local offset).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace br {

// The reward clock counts in 100 ns ticks, the resolution of the "O" pattern.
using RewardTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
// An instant on the UTC time line; the local offset only matters when it is written as text.
using RewardTime = std::chrono::time_point<std::chrono::system_clock, RewardTicks>;

// How far the reward clock's own shift (the saved "DebugTime", in hours) may go either way: a
// century, so that every instant it reaches is still written and read in four-digit years.
constexpr int kMaxRewardShiftHours = 24 * 366 * 100;

// The instant as local date-time text with the given offset from UTC, in the "O" pattern.
std::string format_reward_time(RewardTime when, std::chrono::seconds utc_offset);
// Reads text in the "O" pattern back into its instant; nullopt when the text is anything else.
std::optional<RewardTime> parse_reward_time(const std::string& text);

}  // namespace br
