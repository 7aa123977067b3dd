// The game's clips as they are played (mono 16-bit at the synthesiser's rate), made a step at a
// time: where there is no thread to make them on (the page), the whole set at once stopped the
// game for a fifth of a second at its first sound, and the pause tune alone for 60 ms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/audio/synth.hpp"

namespace br::render {

using Clip = std::vector<std::int16_t>;

class ClipShelf {
public:
    // The clip of that name, made now (or finished, if it is being made) if it is not made yet;
    // nullptr for a name no clip has. A clip once made stays where it is: a channel keeps playing
    // from it while others are made.
    const Clip* get(const std::string& name);
    // One step of making the next clip not made yet; false when none was left to make.
    bool make_next();
    std::size_t made() const { return clips_.size(); }

private:
    struct Making {
        std::string name;
        std::vector<ClipStep> steps;
        std::size_t done = 0;
        std::vector<float> samples;
    };
    const Clip* keep(const std::string& name, const std::vector<float>& samples);

    std::map<std::string, Clip> clips_;
    std::optional<Making> making_;
    std::size_t next_ = 0;  // clip_names() before it are made or being made
};

// One clip's samples, converted for playing.
Clip clip_from_samples(const std::vector<float>& samples);

}  // namespace br::render
