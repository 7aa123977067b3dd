// Shots and counted breaks seen as the gun's counters move.
#include "app/haptics.hpp"

#include "level/Gun.hpp"
#include "platform/engine/object.hpp"
#include "progress/switches.hpp"

namespace br {

int pulse_ms(Pulse pulse) {
    switch (pulse) {
        case Pulse::Shot:
            return kShotPulseMs;
        case Pulse::Break:
            return kBreakPulseMs;
        case Pulse::None:
            break;
    }
    return 0;
}

// Compares the gun's counters with those kept from the previous call, so several shots between two
// calls give one pulse.
Pulse HapticsWatch::after_frame(Engine& engine) {
    Gun* gun = gun_ ? gun_->get<Gun>() : nullptr;
    // A newly found gun only sets the baseline, so its starting counts never read as a shot or a
    // break.
    if (!gun) {
        gun_ = {};
        gun = engine.find_component<Gun>();
        if (!gun) return Pulse::None;
        gun_ = ObjectRef(&gun->object());
        shots_ = Gun::num_shot;
        bottles_ = gun->num_bottles;
        return Pulse::None;
    }
    Pulse pulse = Pulse::None;
    // A break wins over a shot: num_shot going 6 to 5 while num_bottles goes 2 to 3 gives Break
    // alone.
    if (gun->num_bottles > bottles_)
        pulse = Pulse::Break;
    else if (Gun::num_shot < shots_)
        pulse = Pulse::Shot;
    // Saved even with vibration off, so switching it on later does not pulse for old changes.
    shots_ = Gun::num_shot;
    bottles_ = gun->num_bottles;
    return vibration_on(engine.prefs()) ? pulse : Pulse::None;
}

}  // namespace br
