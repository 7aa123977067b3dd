// The browser store's copy rule, and which keys count as progress for it.
#include "app/storage_sync.hpp"

#include <algorithm>
#include <functional>
#include <iterator>

#include "progress/keys.hpp"

namespace br {

// Decides when the store is worth copying and which of its entries count as progress. The
// fingerprint skips the keys listed here, so rewriting them leaves it unchanged. Changes gather
// through changed(), and a yes from due() or flush() clears whatever was waiting.
bool is_handover_key(const std::string& key) {
    static const char* const kHandover[] = {
        keys::level_num, keys::level_name,   keys::totalBottles, keys::totalShots,
        keys::num_shots, keys::num_bottles,  keys::time,         keys::time_remain,
        keys::RSC,       keys::CurrentLevel,
    };
    return std::any_of(std::begin(kHandover), std::end(kHandover),
                       [&](const char* k) { return key == k; });
}

std::size_t progress_fingerprint(const std::vector<PrefStore::Entry>& entries) {
    std::size_t seed = 0;
    const std::hash<std::string> hash;
    for (const PrefStore::Entry& e : entries) {
        if (is_handover_key(e.key)) continue;
        for (const std::string* part : {&e.key, &e.value}) {
            // Each step mixes in the seed so far, so the same entries in another order give
            // another fingerprint.
            seed ^= hash(*part) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
        }
        seed ^= static_cast<std::size_t>(e.kind) + (seed << 6);
    }
    return seed;
}

void StorageSync::changed(bool progress) {
    pending_ = true;
    progress_ = progress_ || progress;
}

bool StorageSync::due(double now_s) {
    if (!pending_) return false;
    // With the default timing and a progress copy at 10 s, new progress waits until 11 s, other
    // changes until 15 s.
    const bool now_for_progress = progress_ && now_s - last_progress_copy_s_ >= timing_.gap_s;
    if (!now_for_progress && now_s - last_copy_s_ < timing_.wait_s) return false;
    // The flag goes by value, so copied() can clear the member and still know what was copied.
    copied(now_s, progress_);
    return true;
}

bool StorageSync::flush() {
    if (!pending_) return false;
    pending_ = progress_ = false;  // the time of this copy does not hold back the next
    return true;
}

void StorageSync::copied(double now_s, bool progress) {
    pending_ = progress_ = false;
    last_copy_s_ = now_s;
    if (progress) last_progress_copy_s_ = now_s;
}

}  // namespace br
