// When a frame is worth drawing, one rule for the window and the page: only when the picture can
// have changed (a transform, a visual, a UI element, an effect, the camera, the window's size),
// at most 20 times a second while nothing is in play and the player does not touch the screen,
// and never again after the frame that settled a still picture. Game logic keeps its own rate.
#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "backend/gl/frame.hpp"

namespace br {

// Whether two frames show the same picture: the same meshes, UI, camera and ads, positions and
// colours alike to well under a pixel (a paused level's time still creeps, and nothing it moves
// would show for minutes).
bool same_picture(const render::Frame& a, const render::Frame& b);

class RedrawRule {
public:
    // The idle rate, for menus and panels whose only motion is their own animation: every third
    // frame of a 60 Hz display, an even step. The menu's gun turns 28 degrees a second, so its
    // tip moves about 3 pixels a drawn frame at 540x960 (2 at 30 a second), still a smooth turn;
    // a rasteriser on the CPU spends less than half the time it spent at 30.
    static constexpr double kIdleFps = 20;

    // Whether to draw `frame` now. `renderer_busy`: the renderer still has work it does over drawn
    // frames (its warm-up). `full_rate`, asked only of a changed picture: a level is in play or the
    // player is touching the screen.
    bool wants(const render::Frame& frame, glm::ivec2 size, double now_s, bool renderer_busy,
               const std::function<bool()>& full_rate) const;
    // The frame was drawn.
    void drawn(const render::Frame& frame, glm::ivec2 size, double now_s);
    // Whatever comes next is drawn (the screen's contents were lost or the game came back).
    void forget() { last_.reset(); }

private:
    std::optional<render::Frame> last_;
    glm::ivec2 size_{0};
    double drawn_at_s_ = -1e9;
    bool settled_ = false;  // the last drawn frame showed what the one before it did
};

}  // namespace br
