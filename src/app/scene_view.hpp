// Turns the live scene into the renderer's plain frame data: camera, meshes, UI items, test ads.
#pragma once

#include <vector>

#include "backend/gl/frame.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ads.hpp"

namespace br {

class Button;

struct UiHit {
    Button* button;
    glm::vec2 center, size;
};

// The live top-level canvases (a canvas inside another one is drawn with its parent), in the order
// the window draws them: by sort order, ties in scene order.
std::vector<GameObject*> canvas_roots_in_draw_order(Engine& engine);

class SceneView {
public:
    // Builds the frame; `pressed` is the button under a held pointer (drawn pressed), if any.
    render::Frame build(Engine& engine, const SimulatedAds& ads, const Button* pressed);
    // The topmost live, pressable button under a point of the reference frame (after build()).
    Button* button_at(glm::vec2 ref) const;

private:
    void add_meshes(Engine& engine, render::Frame& frame);
    void add_ui(Engine& engine, render::Frame& frame, const Button* pressed);
    std::vector<UiHit> hits_;  // in draw order
};

}  // namespace br
