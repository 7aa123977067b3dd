// The limits of a person playing with two thumbs: how soon they react, how fast and how precisely
// the aiming thumb drags, how soon the firing thumb lands, how well they see where things are.
#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace br::playtest {

struct HumanLimits {
    double reaction_s = 0.25;    // from seeing a target, or the end of a drag, to the next action
    float drag_speed = 1200.0f;  // window points per second the aiming thumb moves at most
    float error_share = 0.04f;   // end-point spread of a drag, per axis: share of its length ...
    float error_px = 2.0f;       // ... plus this many points
    double tap_delay_s = 0.1;    // from deciding to fire to the firing thumb touching the button
    float see_px = 1.0f;         // spread of where an eye puts a thing on the screen, per axis
    double pursuit_error = 0.1;  // share by which the thumb misjudges a moving target's speed
    double timing_s = 0.035;     // spread of when a timed tap lands
};

class Human {
public:
    Human(const HumanLimits& limits, std::uint32_t seed) : limits_(limits), rng_(seed) {}
    const HumanLimits& limits() const { return limits_; }

    // Where a drag aimed at `intended` (points) really ends, relative to its start.
    glm::vec2 drag_end(glm::vec2 intended);
    // How long a drag of this length takes at the speed limit.
    double drag_seconds(glm::vec2 drag) const;
    // Where the eye puts a point that really is at `p`.
    glm::vec2 seen(glm::vec2 p);
    // The speed the thumb follows a target moving at `v` with.
    glm::vec2 pursued(glm::vec2 v);
    // How early or late a tap timed for a moment lands, seconds.
    double timing_error();
    // A number in [0, 1) for the choices a person makes without thinking (where a thumb lands).
    float uniform();

private:
    float normal(float sigma);
    HumanLimits limits_;
    std::mt19937 rng_;
};

}  // namespace br::playtest
