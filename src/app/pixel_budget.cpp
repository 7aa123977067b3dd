// The browser host's pixel budget: which ratio and samples a level gives, and when levels change.
#include "app/pixel_budget.hpp"

#include <algorithm>
#include <cmath>

namespace br {

PixelBudget::Choice PixelBudget::choose(glm::vec2 css, float device_ratio) const {
    const double area = std::max(1.0, static_cast<double>(css.x) * static_cast<double>(css.y));
    const double budget = settings_.samples_per_frame / std::pow(2.0, level_);
    const float top = std::min(settings_.max_ratio, std::max(device_ratio, 0.25f));
    const float bottom = std::min(settings_.min_ratio, top);
    const float fitting = static_cast<float>(std::sqrt(budget / area));
    // Quarter steps: a canvas is not resized for a hair's change of budget.
    float ratio = std::clamp(std::floor(fitting * 4.0f) / 4.0f, bottom, top);
    if (fitting >= top) ratio = top;
    const double pixels = area * ratio * ratio;
    const int samples = pixels * 4 <= budget ? 4 : pixels * 2 <= budget ? 2 : 0;
    return {ratio, samples};
}

bool PixelBudget::frame(double interval_ms, double budget_ms) {
    if (interval_ms <= 0 || interval_ms > 250 || budget_ms <= 0) return false;
    window_.push_back(interval_ms / budget_ms);
    if (static_cast<int>(window_.size()) < settings_.window) return false;
    std::nth_element(window_.begin(), window_.begin() + window_.size() / 2, window_.end());
    const double median = window_[window_.size() / 2];
    double seconds = 0;
    for (double share : window_) seconds += share * budget_ms / 1000.0;
    window_.clear();

    if (median > settings_.slow && level_ + 1 < settings_.levels) {
        if (probing_) probe_wait_s_ = std::max(settings_.probe_after_s, probe_wait_s_) * 2;
        probing_ = false;
        on_time_s_ = 0;
        ++level_;
        return true;
    }
    probing_ = false;  // a probe that lasted a whole window on time has held
    if (median > settings_.on_time || level_ == 0) {
        on_time_s_ = 0;
        return false;
    }
    on_time_s_ += seconds;
    if (on_time_s_ < std::max(settings_.probe_after_s, probe_wait_s_)) return false;
    on_time_s_ = 0;
    probing_ = true;
    --level_;
    return true;
}

}  // namespace br
