// Vector and rotation helpers: left-handed, y up, z forward, Euler angles in degrees applied Y, X,
// Z.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace br {

using Vec3 = glm::vec3;
using Quat = glm::quat;

// Rotation from Euler angles in degrees: yaw about y, then pitch about x, then roll about z.
Quat quat_from_euler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 euler_from_quat(Quat q);
// Angle in [0, 360).
float wrap_degrees(float angle);

inline Vec3 forward_of(Quat q) {
    return q * Vec3(0.0f, 0.0f, 1.0f);
}
inline Vec3 up_of(Quat q) {
    return q * Vec3(0.0f, 1.0f, 0.0f);
}
inline Vec3 right_of(Quat q) {
    return q * Vec3(1.0f, 0.0f, 0.0f);
}
// Rotation whose forward axis points along dir (up kept near world up).
Quat look_rotation(Vec3 dir);

}  // namespace br
