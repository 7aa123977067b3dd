// The game's log: plain lines, recorded for scripts; a switch turns output off for the rest of the
// run.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace br {

class Log {
public:
    void write(const std::string& line);
    // Errors of the engine itself (a scene that does not exist, bad content) always reach stderr.
    void error(const std::string& line);
    void set_enabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Echo output lines to stderr (the window and play mode); scripts only record them.
    void set_echo(bool echo) { echo_ = echo; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    bool enabled_ = true;
    bool echo_ = false;
    std::vector<std::string> lines_;
};

}  // namespace br
