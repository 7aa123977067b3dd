// A plain value as the script runner and tests see it.
#pragma once

#include <string>
#include <variant>

#include "platform/engine/math.hpp"

namespace br {

using Value = std::variant<std::monostate, int, float, bool, std::string, Vec3>;

}  // namespace br
