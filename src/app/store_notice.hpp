// What the store has to tell the player (a repaired or set-aside store, a folder made again),
// shown for a few seconds over whatever the game draws.
#pragma once

#include <string>
#include <vector>

#include "backend/gl/frame.hpp"

namespace br {

class PrefStore;

// `text` in lines of at most `width` characters, broken between words, and inside a word that is
// longer (a folder's path) after a '/' where it can be.
std::vector<std::string> wrap_lines(const std::string& text, std::size_t width);

class StoreNotice {
public:
    static constexpr double kSeconds = 6.0;

    // Takes a new message from the store, if it has one; `now` in seconds of a steady clock.
    void poll(PrefStore& prefs, double now);
    // The message's panel, while it is up.
    void add_to(render::Frame& frame, double now) const;
    // The message shown at `now`; "" when none is up.
    std::string shown(double now) const;

private:
    std::string text_;
    std::vector<std::string> lines_;
    double until_ = 0.0;
};

}  // namespace br
