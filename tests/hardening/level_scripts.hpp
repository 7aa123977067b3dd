// The bot's level scripts (tests/scenarios/levels), played line by line in a runner of the test.
#pragma once

#include <sstream>
#include <string>

#include "app/script.hpp"
#include "support.hpp"

namespace br::hardening {

inline std::string level_script(int level) {
    return read_text(std::string(BR_SOURCE_DIR) + "/tests/scenarios/levels/level_" +
                     std::to_string(level) + ".brs");
}

// Runs every line of a level script; a line that fails (an expectation written for a fresh
// player, say) does not stop the level.
inline void play(ScriptRunner& runner, const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        auto words = split_words(line);
        if (words && !words->empty()) (void)runner.execute(*words);
    }
}

}  // namespace br::hardening
