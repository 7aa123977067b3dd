// The game's clips as they are played (mono 16-bit at the synthesiser's rate), made one at a time:
// where there is no thread to make them on (the page), a whole set at once stopped the game for a
// fifth of a second at its first sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace br::render {

using Clip = std::vector<std::int16_t>;

class ClipShelf {
public:
    // The clip of that name, made now if it is not made yet; nullptr for a name no clip has.
    // A clip once made stays where it is: a channel keeps playing from it while others are made.
    const Clip* get(const std::string& name);
    // Makes the next clip not made yet; false when none was left to make.
    bool make_next();
    std::size_t made() const { return clips_.size(); }

private:
    std::map<std::string, Clip> clips_;
    std::size_t next_ = 0;  // clip_names() before it are made or were looked at
};

// One clip's samples, converted for playing.
Clip make_clip(const std::string& name);

}  // namespace br::render
