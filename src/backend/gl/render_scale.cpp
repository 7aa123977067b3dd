// The 3D render scale: when frames count as slow or on time, and which step follows.
#include "backend/gl/render_scale.hpp"

#include <algorithm>

namespace br::render {

RenderScale::RenderScale(Settings settings)
    : settings_(settings),
      step_(std::clamp(settings.start_step, 0, static_cast<int>(kSteps.size()) - 1)) {}

double RenderScale::budget_ms(glm::ivec2 pixels) {
    const double area = static_cast<double>(pixels.x) * static_cast<double>(pixels.y);
    return area > 1.5e6 ? 1000.0 / 120.0 : 1000.0 / 60.0;
}

void RenderScale::change_to(int step) {
    step_ = step;
    window_.clear();
    on_time_windows_ = 0;
}

bool RenderScale::probe_failing() const {
    if (!probing_ || static_cast<int>(window_.size()) != settings_.probe_verdict) return false;
    const auto over = std::count_if(window_.begin(), window_.end(),
                                    [&](double share) { return share > settings_.slow; });
    return 2 * over > static_cast<std::ptrdiff_t>(window_.size());
}

// A finer step that proved slow: back to the one before, and the next try waits longer.
void RenderScale::back_off_probe() {
    hold_ = std::min(settings_.max_hold, std::max(settings_.hold, hold_) * 2);
    probing_ = false;
    change_to(step_ + 1);
}

// Most of a frame's work is per pixel, so its time goes with the square of the scale.
double RenderScale::predicted(double share, int step) const {
    const double ratio = kSteps[static_cast<std::size_t>(step)] / scale();
    return share * ratio * ratio;
}

// As far down as it takes to fit, in one change rather than a window per step.
bool RenderScale::step_down(double slow_share) {
    if (probing_) hold_ = std::min(settings_.max_hold, std::max(settings_.hold, hold_) * 2);
    probing_ = false;
    on_time_windows_ = 0;
    const int last = static_cast<int>(kSteps.size()) - 1;
    if (step_ == last) return false;
    int next = step_ + 1;
    while (next < last && predicted(slow_share, next) > settings_.slow) ++next;
    change_to(next);
    return true;
}

// A finer step is tried only when even the window's slowest frame, scaled up, would fit: a step
// whose frames are on time at the 90th percentile but not in their tail stutters.
bool RenderScale::maybe_step_up(double worst_share) {
    probing_ = false;  // a finer step that lasted a whole window on time has held
    if (step_ == 0 || predicted(worst_share, step_ - 1) > settings_.room) {
        on_time_windows_ = 0;
        return false;
    }
    if (++on_time_windows_ < std::max(settings_.hold, hold_)) return false;
    change_to(step_ - 1);
    probing_ = true;
    return true;
}

bool RenderScale::frame(double ms, double budget_ms) {
    if (ms <= 0 || ms > settings_.skip_over_ms || budget_ms <= 0) return false;
    window_.push_back(ms / budget_ms);
    if (probe_failing()) {
        back_off_probe();
        return true;
    }
    if (static_cast<int>(window_.size()) < settings_.window) return false;
    // The 90th percentile: a frame or two over the budget in a window is noise, more is not.
    const auto nth = window_.begin() + static_cast<std::ptrdiff_t>((window_.size() - 1) * 9 / 10);
    std::nth_element(window_.begin(), nth, window_.end());
    const double slow_share = *nth;
    const double worst_share = *std::max_element(window_.begin(), window_.end());
    window_.clear();
    return slow_share > settings_.slow ? step_down(slow_share) : maybe_step_up(worst_share);
}

}  // namespace br::render
