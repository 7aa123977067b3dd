// How finely the 3D view is drawn: a scale of the window's width and height, lowered while frames
// run over their time budget and raised again once there is room, with hysteresis so it does not
// flicker.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace br::render {

class RenderScale {
public:
    // Fractions of the window's width and height. The last step is for frames whose fixed costs
    // (the stretch onto the window, the UI, the copy to the screen) leave the half-size view
    // still over a 120 Hz budget on a large window drawn on the CPU.
    static constexpr std::array<float, 5> kSteps{1.0f, 0.85f, 0.7f, 0.5f, 0.4f};
    // Where a rasteriser on the CPU starts: the half-size view, which every such machine has
    // drawn within the budget at phone sizes.
    static constexpr int kSoftwareStartStep = 3;

    struct Settings {
        int window = 20;     // frames judged together
        double slow = 1.0;   // a window's 90th percentile above this many budgets is slow
        double room = 0.85;  // a finer step is tried when its predicted time fits in this
        int hold = 3;        // on-time windows in a row before a finer step is tried
        int max_hold = 48;   // the longest wait after finer steps keep failing
        // A finer step being tried is given up after this many frames if most of them ran over,
        // rather than after a whole window of frames the player sees stutter.
        int probe_verdict = 4;
        double skip_over_ms = 250;  // longer frames are loading hitches, not frame times
        // Where the first frames are drawn. A start too fine costs a whole window of slow frames
        // (stutter the player sees); one too coarse costs a few windows of a softer picture.
        int start_step = 0;
    };

    RenderScale() = default;
    explicit RenderScale(Settings settings);

    // The frame time a drawable of `pixels` has: a 60 Hz frame, or half of it on screens large
    // enough to be desktop monitors and tablets, which refresh faster.
    static double budget_ms(glm::ivec2 pixels);

    // One frame's work took `ms` against `budget_ms`. True when the scale changed.
    bool frame(double ms, double budget_ms);
    float scale() const { return kSteps[static_cast<std::size_t>(step_)]; }
    int step() const { return step_; }

private:
    void change_to(int step);
    bool probe_failing() const;
    void back_off_probe();
    double predicted(double share, int step) const;
    bool step_down(double slow_share);
    bool maybe_step_up(double worst_share);

    Settings settings_{};
    int step_ = 0;
    std::vector<double> window_;
    int on_time_windows_ = 0;
    int hold_ = 0;          // grows each time a finer step proves slow again
    bool probing_ = false;  // the last change was to a finer step, not yet proven
};

}  // namespace br::render
