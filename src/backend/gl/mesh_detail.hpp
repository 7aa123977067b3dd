// Which of a mesh's versions the view draws: the far one once the mesh covers few pixels.
#pragma once

#include <algorithm>

namespace br::render {

// A bottle whose bounding sphere is this many pixels across its radius is about 6 pixels wide: its
// far mesh's outline lies within a third of a pixel of the fine one's. Pixels of the 3D view's own
// target, so a view drawn at a lower scale turns to the far mesh nearer the camera.
constexpr float kFarMeshRadiusPx = 24.0f;

// The radius on screen, in pixels, of a sphere `depth` in front of the camera (along the view
// direction), for a projection whose vertical scale is `proj_y` and a target `height` pixels tall.
inline float projected_radius_px(float radius, float depth, float proj_y, int height) {
    return radius * proj_y * 0.5f * static_cast<float>(height) / std::max(depth, 1e-3f);
}

inline bool draws_far_mesh(float radius_px) {
    return radius_px < kFarMeshRadiusPx;
}

}  // namespace br::render
