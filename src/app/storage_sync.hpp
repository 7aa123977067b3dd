// When the browser host copies the store to the browser's lasting storage: progress at once, the
// per-level hand-over keys and analytics at most every few seconds, everything when the page goes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "servers/prefs/store.hpp"

namespace br {

// Keys every level writes anew before it reads them (and the enemy flow's chosen level): losing
// their last seconds loses nothing a player keeps.
bool is_handover_key(const std::string& key);

// A fingerprint of every value that is not a hand-over key: it changes when progress changes.
std::size_t progress_fingerprint(const std::vector<PrefStore::Entry>& entries);

// Each copy writes whole files, so copies are spent where they keep something: a change of progress
// (a result, coins, a purchase, a reward claim, an unlock) is copied at once, other changes wait
// until `wait_s` after the previous copy, and progress copies come at most once per `gap_s`.
class StorageSync {
public:
    struct Timing {
        double wait_s = 5.0;
        double gap_s = 1.0;
    };
    StorageSync() = default;
    explicit StorageSync(Timing timing) : timing_(timing) {}

    // The store's files changed; `progress`: a progress value was among the changes.
    void changed(bool progress);
    // Whether to copy now. A yes counts as the copy made at `now_s`.
    bool due(double now_s);
    // The page is being hidden or closed: yes when anything waits, whatever the time.
    bool flush();
    bool pending() const { return pending_; }

private:
    void copied(double now_s, bool progress);

    Timing timing_{};
    bool pending_ = false;
    bool progress_ = false;
    double last_copy_s_ = -1e300;
    double last_progress_copy_s_ = -1e300;
};

}  // namespace br
