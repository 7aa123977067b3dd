// Opening a panel state with the script runner.
#include "panel_states.hpp"

#include <sstream>

#include "app/script.hpp"

namespace br::layout {

std::string open_state(Host& host, const PanelState& state) {
    ScriptRunner runner(host);
    // The ad lines go in front of the state's own, so ads are already off when its first line
    // runs.
    std::istringstream lines("ad interstitial off\nad video-interstitial off\n" +
                             std::string(state.script));
    std::string line;
    while (std::getline(lines, line)) {
        auto words = split_words(line);
        if (!words) return line + ": does not split into words";
        if (words->empty()) continue;
        // The first refusal ends the run; what earlier lines did to the host stays done.
        if (std::string refused = runner.execute(*words); !refused.empty())
            return line + ": " + refused;
    }
    return "";
}

}  // namespace br::layout
