// Fuzz target: the script runner's word splitter and its commands, one input a script, each run on
// a fresh headless game.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/host.hpp"
#include "app/script.hpp"
#include "platform/engine/bindings.hpp"

namespace {

// Scripts may ask for any amount of play; a fuzz input gets a few frames per command, so that an
// input runs in milliseconds and a hang means a frame that never ends, not a long script.
constexpr int kMaxFrames = 30;
constexpr float kMaxSeconds = 0.5f;
constexpr float kMinDt = 1.0f / 240.0f;
constexpr std::size_t kMaxLines = 48;

void clamp_number(std::string& word, float most) {
    if (auto v = br::parse_float(word); v && *v > most) word = std::to_string(most);
}

// Keeps the command's meaning and bounds how long it may run.
void bound(std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "frames" && w.size() == 2) {
        if (auto n = br::parse_int(w[1]); n && *n > kMaxFrames) w[1] = std::to_string(kMaxFrames);
    } else if (c == "seconds" && w.size() == 2) {
        clamp_number(w[1], kMaxSeconds);
    } else if (c == "dt" && w.size() == 2) {
        if (auto v = br::parse_float(w[1]); v && *v > 0 && *v < kMinDt)
            w[1] = std::to_string(kMinDt);
    } else if (c == "until" && (w.size() == 3 || w.size() == 4)) {
        if (w.size() == 3) w.push_back(std::to_string(kMaxSeconds));
        clamp_number(w[3], kMaxSeconds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);  // `print` output is of no interest here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    br::HostOptions options;
    options.temporary_store = true;  // never a player's own store
    br::Host host(options);
    host.engine().log().set_enabled(false);
    br::ScriptRunner runner(host);

    std::istringstream lines(text);
    std::string line;
    for (std::size_t n = 0; n < kMaxLines && std::getline(lines, line); ++n) {
        auto words = br::split_words(line);
        if (!words || words->empty()) continue;
        bound(*words);
        (void)runner.execute(*words);  // errors are answers; only crashes and hangs are findings
    }
    return 0;
}
