// The person's noise: drag end-points that spread with the drag's length, and an eye that is not a
// ruler.
#include "human.hpp"

namespace br::playtest {

float Human::normal(float sigma) {
    if (sigma <= 0) return 0.0f;
    return std::normal_distribution<float>(0.0f, sigma)(rng_);
}

glm::vec2 Human::drag_end(glm::vec2 intended) {
    const float sigma = limits_.error_share * glm::length(intended) + limits_.error_px;
    return intended + glm::vec2(normal(sigma), normal(sigma));
}

double Human::drag_seconds(glm::vec2 drag) const {
    return glm::length(drag) / limits_.drag_speed;
}

glm::vec2 Human::seen(glm::vec2 p) {
    return p + glm::vec2(normal(limits_.see_px), normal(limits_.see_px));
}

glm::vec2 Human::pursued(glm::vec2 v) {
    return v * (1.0f + normal(static_cast<float>(limits_.pursuit_error)));
}

double Human::timing_error() {
    return normal(static_cast<float>(limits_.timing_s));
}

float Human::uniform() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
}

}  // namespace br::playtest
