// What the phone's vibrator says in play: a short pulse for a shot, a longer one for a bottle the
// level counts as broken, read off the gun after each engine frame.
#pragma once

#include "platform/engine/engine.hpp"
#include "platform/engine/handle.hpp"

namespace br {

enum class Pulse { None, Shot, Break };

// Milliseconds of vibration for each pulse.
inline constexpr int kShotPulseMs = 12;
inline constexpr int kBreakPulseMs = 40;
int pulse_ms(Pulse pulse);

class HapticsWatch {
public:
    // The pulse for what the last frame did (a shot that broke a bottle is a Break), or None;
    // None as well when the player switched vibration off. A new level starts counting afresh, so
    // its bullets being handed out is no shot.
    Pulse after_frame(Engine& engine);

private:
    ObjectRef gun_;  // the level's gun being watched
    int shots_ = 0, bottles_ = 0;
};

}  // namespace br
