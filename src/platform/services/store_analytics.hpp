// Analytics events kept in a table of the local preference store, for later export.
#pragma once

#include "platform/services/signin.hpp"

namespace br {

class PrefStore;

class StoreAnalytics : public Analytics {
public:
    explicit StoreAnalytics(PrefStore& store) : store_(store) {}
    void send(const std::string& name, const EventValues& values) override;

private:
    PrefStore& store_;
};

}  // namespace br
