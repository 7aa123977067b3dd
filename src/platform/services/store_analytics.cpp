// Analytics events into the preference store's event table.
#include "platform/services/store_analytics.hpp"

#include "servers/prefs/store.hpp"

namespace br {

void StoreAnalytics::send(const std::string& name, const EventValues& values) {
    store_.append_event(name, values);
}

}  // namespace br
