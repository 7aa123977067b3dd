// The "O" date-time pattern, written and read through the date library.
#include "progress/reward_time.hpp"

#include <locale>
#include <sstream>

// GCC 12 sees a false "may be used uninitialized" inside the date library's parser when it is
// inlined here; the warning is the library's, not ours.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <date/date.h>

namespace br {

namespace {
constexpr const char* kPattern = "%FT%T%Ez";
}

std::string format_reward_time(RewardTime when, std::chrono::seconds utc_offset) {
    const date::local_time<RewardTicks> local{when.time_since_epoch() + utc_offset};
    std::ostringstream out;
    out.imbue(std::locale::classic());
    const std::string abbrev;
    date::to_stream(out, kPattern, local, &abbrev, &utc_offset);
    return out.str();
}

namespace {

// The exact shape the "O" pattern writes: 2026-12-23T05:41:55.1234567+01:00. Checked before the
// date library sees the text, which misreads an offset sign with nothing after it.
bool has_round_trip_shape(const std::string& text) {
    static const char kShape[] = "dddd-dd-ddTdd:dd:dd.ddddddd+dd:dd";
    if (text.size() != sizeof kShape - 1) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char want = kShape[i], have = text[i];
        if (want == 'd'   ? (have < '0' || have > '9')
            : want == '+' ? (have != '+' && have != '-')
                          : have != want)
            return false;
    }
    return true;
}

}  // namespace

std::optional<RewardTime> parse_reward_time(const std::string& text) {
    if (!has_round_trip_shape(text)) return std::nullopt;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    date::sys_time<RewardTicks> parsed;
    in >> date::parse(kPattern, parsed);
    if (in.fail()) return std::nullopt;
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // trailing text
    // A time that some local offset would push out of four-digit years could not be written back
    // in this shape; such a stored time counts as unreadable.
    const date::year y = date::year_month_day{date::floor<date::days>(parsed)}.year();
    if (y < date::year{1} || y > date::year{9998}) return std::nullopt;
    return RewardTime{parsed.time_since_epoch()};
}

}  // namespace br

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
