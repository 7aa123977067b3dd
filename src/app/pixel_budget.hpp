// How finely the browser host draws: the canvas and its UI at the screen's density capped at 2,
// and the 3D view inside it drawn into a smaller frame and stretched while frames run long, with
// multisampling only where the pixel count leaves room for it.
#pragma once

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

namespace br {

class PixelBudget {
public:
    struct Settings {
        float max_ratio = 2.0f;            // beyond 2x a phone's pixels are too small to see
        float min_view_scale = 0.35f;      // a coarser 3D view turns bottles into smudges
        double samples_per_frame = 2.7e6;  // level 0: 390x844 at 2x with 2 samples
        int window = 30;                   // drawn frames judged together
        double slow = 1.2;                 // a frame longer than this many budgets is late
        double on_time = 1.05;             // ... one of at most this many budgets on time
        double probe_after_s = 10.0;       // on-time seconds before a finer level is tried again
        int levels = 5;                    // each level down halves the 3D view's samples
        int start_level = 0;               // where the first frames are drawn
    };
    struct Choice {
        float ratio;              // drawable pixels per CSS pixel: the canvas and the UI
        int samples;              // multisampling: 0, 2 or 4
        float view_scale = 1.0f;  // the 3D view's width and height as a share of the canvas's
        bool operator==(const Choice& o) const {
            return ratio == o.ratio && samples == o.samples && view_scale == o.view_scale;
        }
    };

    PixelBudget() = default;
    explicit PixelBudget(Settings settings)
        : settings_(settings), level_(std::clamp(settings.start_level, 0, settings.levels - 1)) {}

    // What to draw a canvas of `css` CSS pixels at, on a screen of `device_ratio`, at this level.
    Choice choose(glm::vec2 css, float device_ratio) const;
    // One drawn frame: `interval_ms` since the previous one against `budget_ms` (the frame rate's
    // period). True when the level changed; intervals of a hidden page (over 250 ms) are skipped.
    bool frame(double interval_ms, double budget_ms);
    int level() const { return level_; }

private:
    Settings settings_{};
    int level_ = 0;
    std::vector<double> window_;
    double on_time_s_ = 0;
    double probe_wait_s_ = 0;  // grows each time a finer level proves slow again
    bool probing_ = false;
};

}  // namespace br
