// The portrait reference frame the UI is laid out in (origin top-left, y down), scaled to the
// window by the renderer and back by the window's input.
#pragma once

namespace br {

constexpr float kRefWidth = 1080.0f;
constexpr float kRefHeight = 1920.0f;

}  // namespace br
