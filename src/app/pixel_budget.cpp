// The browser host's pixel budget: which ratio, samples and 3D scale a level gives, and when
// levels change.
#include "app/pixel_budget.hpp"

#include <algorithm>
#include <cmath>

namespace br {

// The canvas keeps the screen's density (the UI's text stays sharp); the level's samples go to
// the 3D view, first as multisampling, then as its resolution.
PixelBudget::Choice PixelBudget::choose(glm::vec2 css, float device_ratio) const {
    const double area = std::max(1.0, static_cast<double>(css.x) * static_cast<double>(css.y));
    const double budget = settings_.samples_per_frame / std::pow(2.0, level_);
    const float ratio = std::min(settings_.max_ratio, std::max(device_ratio, 0.25f));
    const double pixels = area * ratio * ratio;
    const float fitting = static_cast<float>(std::sqrt(budget / pixels));
    // Twentieth steps: the view's frame is not made again for a hair's change of budget.
    float scale = std::clamp(std::floor(fitting * 20.0f) / 20.0f, settings_.min_view_scale, 1.0f);
    if (fitting >= 1.0f) scale = 1.0f;
    // Multisampled frames are drawn at full scale only.
    const int samples = scale < 1.0f ? 0 : pixels * 4 <= budget ? 4 : pixels * 2 <= budget ? 2 : 0;
    return {ratio, samples, scale};
}

bool PixelBudget::frame(double interval_ms, double budget_ms) {
    if (interval_ms <= 0 || interval_ms > 250 || budget_ms <= 0) return false;
    window_.push_back(interval_ms / budget_ms);
    if (static_cast<int>(window_.size()) < settings_.window) return false;
    // Two late frames in a window are stutter the player sees: slow. A finer level is tried only
    // after windows with none, and one late frame (a hitch, a collection) neither steps down
    // nor counts towards a probe.
    std::sort(window_.begin(), window_.end());
    const double worst = window_.back();
    const double second_worst = window_.size() > 1 ? window_[window_.size() - 2] : worst;
    double seconds = 0;
    for (double share : window_) seconds += share * budget_ms / 1000.0;
    window_.clear();

    if (second_worst > settings_.slow && level_ + 1 < settings_.levels) {
        if (probing_) probe_wait_s_ = std::max(settings_.probe_after_s, probe_wait_s_) * 2;
        probing_ = false;
        on_time_s_ = 0;
        ++level_;
        return true;
    }
    probing_ = false;  // a probe that lasted a whole window on time has held
    if (second_worst > settings_.on_time || level_ == 0) {
        on_time_s_ = 0;
        return false;
    }
    if (worst > settings_.on_time) return false;
    on_time_s_ += seconds;
    if (on_time_s_ < std::max(settings_.probe_after_s, probe_wait_s_)) return false;
    on_time_s_ = 0;
    probing_ = true;
    --level_;
    return true;
}

}  // namespace br
