// The game's log.
#include "platform/engine/log.hpp"

namespace br {

// Records lines while enabled; errors also go to stderr whether or not the log or its echo is on.
void Log::write(const std::string& line) {
    if (!enabled_) return;
    lines_.push_back(line);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::error(const std::string& line) {
    if (enabled_) lines_.push_back(line);
    std::fprintf(stderr, "error: %s\n", line.c_str());
}

}  // namespace br
