// Euler conversions matching the engine's convention (R = Ry * Rx * Rz).
#include "platform/engine/math.hpp"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace br {

// Converts between degrees, directions and quaternions through Y, X, Z Euler matrices, wrapping
// the angles it returns.
float wrap_degrees(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition above; this turns it
    // into 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Quat quat_from_euler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

Vec3 euler_from_quat(Quat q) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    const Vec3 deg = glm::degrees(Vec3(pitch, yaw, roll));
    return {wrap_degrees(deg.x), wrap_degrees(deg.y), wrap_degrees(deg.z)};
}

Quat look_rotation(Vec3 dir) {
    const float len = glm::length(dir);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = dir / len;
    const float yaw = std::atan2(f.x, f.z);
    // Positive pitch tips forward down, hence the minus: straight up gives -90 degrees. The clamp
    // keeps rounding from pushing asin into NaN.
    const float pitch = -std::asin(glm::clamp(f.y, -1.0f, 1.0f));
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(yaw, pitch, 0.0f)));
}

}  // namespace br
