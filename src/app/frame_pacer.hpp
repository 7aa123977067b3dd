// One frame pacer for every host with a screen: when the next frame is due at the engine's target
// rate, and the frame time it gets (clamped, so a stall does not fling the physics).
#pragma once

namespace br {

class FramePacer {
public:
    // The longest frame time handed to the engine, in seconds.
    static constexpr double kMaxFrameTime = 0.1;

    explicit FramePacer(double now_s) : last_(now_s) {}

    // Seconds until the next frame is due at `fps` frames a second (60 when fps <= 0); 0 or less
    // when it is due now. The desktop window sleeps this long.
    double wait(double now_s, int fps) const;
    // Whether a host that is called at the display's rate (the browser's animation frame) should
    // run a frame now: the first always, then once nine tenths of a frame's time have passed, so a
    // 60 Hz display keeps a 60 fps target and a 30 fps target skips every other call.
    bool due(double now_s, int fps) const;
    // Starts a frame at `now_s` and returns its frame time in seconds.
    float start(double now_s);
    // The time away from the screen never reaches the game: the next frame counts from `now_s`.
    void restart(double now_s) { last_ = now_s; }

private:
    static double budget(int fps);

    double last_;
    bool started_ = false;
};

}  // namespace br
