// Frame pacing shared by the desktop window and the browser page.
#include "app/frame_pacer.hpp"

#include <algorithm>

namespace br {

double FramePacer::budget(int fps) {
    return 1.0 / (fps > 0 ? fps : 60);
}

double FramePacer::wait(double now_s, int fps) const {
    return budget(fps) - (now_s - last_);
}

bool FramePacer::due(double now_s, int fps) const {
    return !started_ || now_s - last_ >= budget(fps) * 0.9;
}

float FramePacer::start(double now_s) {
    const double dt = std::clamp(now_s - last_, 0.0, kMaxFrameTime);
    last_ = now_s;
    started_ = true;
    return static_cast<float>(dt);
}

}  // namespace br
