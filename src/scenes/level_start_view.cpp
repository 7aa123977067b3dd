// The start tilt of a level's view, from its file.
#include "scenes/level_start_view.hpp"

#include <cmath>

namespace br {

namespace {

constexpr float kDiscTop = 0.36f;         // a turntable's bottles stand on its disc
constexpr float kLookUpAtThrows = -3.0f;  // a launcher throws its bottles about eye high

}  // namespace

float start_pitch(const LevelLayout& layout, const GameplayTuning& tuning, float fallback) {
    const Vec3 eye = layout.stage + Vec3(0, tuning.eye_height, 0);
    for (const PropLayout& p : layout.props) {
        Vec3 middle;
        if (p.type == "bottle") {
            middle = p.position + Vec3(0, tuning.bottle_height * 0.5f * p.scale, 0);
        } else if (p.type == "turntable" && !p.ring.empty()) {
            const float a = glm::radians(p.ring[0].angle + p.yaw);
            middle = p.position + Vec3(std::sin(a) * p.ring[0].radius,
                                       kDiscTop + tuning.bottle_height * 0.5f,
                                       std::cos(a) * p.ring[0].radius);
        } else {
            continue;
        }
        const Vec3 to = middle - eye;
        const float across = std::sqrt(to.x * to.x + to.z * to.z);
        if (across < 0.01f) return fallback;
        return glm::degrees(std::atan2(-to.y, across));
    }
    for (const PropLayout& p : layout.props)
        if (p.type == "launcher") return kLookUpAtThrows;
    return fallback;
}

}  // namespace br
