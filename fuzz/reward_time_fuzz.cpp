// Fuzz target: the reward clock's reader of "O" date-time text, and its round trip through the
// writer.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "progress/reward_time.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto when = br::parse_reward_time(text);
    if (!when) return 0;
    // Whatever the reader accepts, the writer must write in a form the reader takes back to the
    // same instant, at any offset the device may report (the calendar stores and re-reads it).
    for (const int minutes : {0, 60, -330, 14 * 60, -12 * 60}) {
        const std::chrono::seconds offset(minutes * 60);
        const std::string written = br::format_reward_time(*when, offset);
        const auto again = br::parse_reward_time(written);
        if (!again || *again != *when) {
            std::fprintf(stderr, "round trip failed: \"%s\" -> \"%s\" (offset %d min)\n",
                         text.c_str(), written.c_str(), minutes);
            __builtin_trap();
        }
    }
    return 0;
}
