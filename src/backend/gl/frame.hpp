// What the window draws for one game frame: camera, meshes by name and UI items, as plain data.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ui/reference_frame.hpp"

namespace br::render {

// The UI is laid out in the portrait reference frame (platform/ui/reference_frame.hpp).
using ::br::kRefHeight;
using ::br::kRefWidth;

// A mesh the renderer builds in code, placed by a model matrix and tinted by `color`.
// Names: see mesh_catalog.hpp (bottle, crate, barrel, ..., gun_pistol, muzzle_flash, box, plane).
struct MeshInstance {
    std::string mesh;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

// Left-handed, y up; the identity rotation looks along +z. fov_deg is the vertical field of view.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float fov_deg = 60;
};

enum class UiKind { Panel, Image, Text, Button };

struct UiItem {
    UiKind kind = UiKind::Panel;
    glm::vec2 center{0.0f};  // reference-frame pixels
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};  // panel/button fill, image tint, text colour
    std::string sprite;  // Image/Button: a procedural sprite (sprites.hpp); "" = plain rounded rect
    std::string text;    // Text, and a Button's label
    float font_px = 48;
    int align = 0;  // -1 left, 0 centre, 1 right
    bool pressed = false, disabled = false;
    float corner = 24;  // rounded-corner radius
};

struct Frame {
    CameraView camera;
    std::vector<MeshInstance> meshes;
    std::vector<UiItem> ui;  // in draw order
    bool show_3d = true;     // false: a menu backdrop instead of the 3D view
    // Simulated banner ads, e.g. "top standard", "bottom 280x250" (see ui_layout.hpp).
    std::vector<std::string> banners;
    bool interstitial = false;  // a full-screen simulated interstitial with a close "X"
};

}  // namespace br::render
