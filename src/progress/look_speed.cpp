// The look-speed setting: read with a safe default, stepped in quarters, shown as "1.25x".
#include "progress/look_speed.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

float look_speed(const PrefStore& prefs) {
    const float v = prefs.get_float(keys::look_speed);
    // A missing key reads as 0; a value from an old or edited store may be anything.
    if (!std::isfinite(v) || v <= 0.0f) return 1.0f;
    return std::clamp(v, kLookSpeedMin, kLookSpeedMax);
}

float step_look_speed(PrefStore& prefs, int steps) {
    const float stepped = std::round(look_speed(prefs) / kLookSpeedStep + steps) * kLookSpeedStep;
    const float v = std::clamp(stepped, kLookSpeedMin, kLookSpeedMax);
    prefs.set_float(keys::look_speed, v);
    return v;
}

std::string look_speed_label(float speed) {
    std::string s = fmt::format("{:.2f}", speed);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s + "x";
}

}  // namespace br
