// What the renderer draws for an object: a camera, or a mesh made in code with a colour.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace br {

class Engine;

class Camera : public Behaviour<Camera> {
    BR_CLASS_NAME(Camera)
public:
    float fov = 60.0f;
};

// The camera the scene is seen through: the first active one, as the window draws it, the input
// aims with it and tools project with it; null when none is live.
Camera* live_camera(Engine& engine);

class Visual : public Behaviour<Visual> {
    BR_CLASS_NAME(Visual)
public:
    std::string mesh;  // a mesh the renderer builds from primitives ("bottle", "crate", ...)
    glm::vec4 color{1.0f};
    Vec3 size{1.0f};  // extra scale on top of the object's transform
};

}  // namespace br
