// Turns its object from the pointer axes "Mouse X" and "Mouse Y": yaw, and pitch within limits.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class MouseLook : public Behaviour<MouseLook> {
    BR_CLASS_NAME(MouseLook)
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float rotationY = 0.0f;

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;
};

}  // namespace br
