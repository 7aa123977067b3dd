// The settings panel's switches, read with their default of on.
#include "progress/switches.hpp"

#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {
namespace {

// Keeps the settings panel's two switches as ints under their own keys. Both reads share
// on_unless_off, where has() separates a key never written, which is on, from a saved 0, which is
// off.
bool on_unless_off(const PrefStore& prefs, const char* key) {
    return !prefs.has(key) || prefs.get_int(key) != 0;
}

}  // namespace

bool aim_assist(const PrefStore& prefs) {
    return on_unless_off(prefs, keys::aim_assist);
}

void set_aim_assist(PrefStore& prefs, bool on) {
    prefs.set_int(keys::aim_assist, on ? 1 : 0);
}

bool vibration_on(const PrefStore& prefs) {
    return on_unless_off(prefs, keys::vibration);
}

void set_vibration(PrefStore& prefs, bool on) {
    prefs.set_int(keys::vibration, on ? 1 : 0);
}

}  // namespace br
