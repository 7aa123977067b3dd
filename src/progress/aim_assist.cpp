// The aim-assist switch, read with its default of on.
#include "progress/aim_assist.hpp"

#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

bool aim_assist(const PrefStore& prefs) {
    return !prefs.has(keys::aim_assist) || prefs.get_int(keys::aim_assist) != 0;
}

void set_aim_assist(PrefStore& prefs, bool on) {
    prefs.set_int(keys::aim_assist, on ? 1 : 0);
}

}  // namespace br
