// The preference store's map of values, its dirty keys and the once-a-frame commit.
#include "servers/prefs/store.hpp"

#include "servers/prefs/encoding.hpp"
#include "servers/prefs/prefs_file.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace br {

namespace {

// Kind's order is the order of the value variant's alternatives.
static_assert(std::is_same_v<std::variant_alternative_t<0, prefs::Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<1, prefs::Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<2, prefs::Value>, std::string>);

PrefStore::Kind kind_of(const prefs::Value& value) {
    // A plain cast is enough because the assertions above pin the variant's order.
    return static_cast<PrefStore::Kind>(value.index());
}

// Floats compare by bits: -0.0f is a change from 0.0f, and a NaN written again is not.
bool same_value(const prefs::Value& a, const prefs::Value& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa != nullptr && fb != nullptr) return std::memcmp(fa, fb, sizeof(float)) == 0;
    // Values of different kinds are never equal, so replacing int 1 with float 1.0 counts as a
    // change.
    return a == b;
}

}  // namespace

PrefStore::PrefStore(Token, std::string path, LogFn log, std::unique_ptr<prefs::PrefsFile> file)
    : path_(std::move(path)), log_(std::move(log)), file_(std::move(file)) {}

PrefStore::~PrefStore() {
    // Saves what the last frames left waiting for their batch; a failure here has no later try.
    commit();
}

std::unique_ptr<PrefStore> PrefStore::in_memory() {
    return std::make_unique<PrefStore>(Token{}, std::string(), nullptr, nullptr);
}

// Nothing is converted between kinds: a key that is missing or holds another kind reads as T{}, so
// an int 3 read as a float gives 0.
template <class T>
T PrefStore::get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return T{};
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : T{};
}

int PrefStore::get_int(const std::string& key) const {
    return get<int>(key);
}
float PrefStore::get_float(const std::string& key) const {
    return get<float>(key);
}
std::string PrefStore::get_string(const std::string& key) const {
    return get<std::string>(key);
}

bool PrefStore::has(const std::string& key) const {
    return values_.count(key) != 0;
}

std::optional<PrefStore::Kind> PrefStore::kind(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return kind_of(it->second);
}

void PrefStore::set(const std::string& key, prefs::Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else if (same_value(it->second, value)) {
        // Controllers write the same value every frame; that is no reason to touch the disk.
        return;
    } else {
        it->second = std::move(value);
    }
    mark_dirty(key);
}

// Without a policy every key counts as progress and is committed at the next end of frame;
// otherwise only the keys it picks are, and the rest wait for the batch.
void PrefStore::mark_dirty(const std::string& key) {
    dirty_.insert(key);
    if (!policy_.at_once || policy_.at_once(key)) progress_dirty_ = true;
}

void PrefStore::set_int(const std::string& key, int value) {
    set(key, value);
}
void PrefStore::set_float(const std::string& key, float value) {
    set(key, value);
}
void PrefStore::set_string(const std::string& key, const std::string& value) {
    set(key, value);
}

void PrefStore::remove(const std::string& key) {
    // Removing a key that is not there leaves nothing dirty. For one that was, the dirty key with
    // no value is what commit_to_file turns into a delete.
    if (values_.erase(key) != 0) mark_dirty(key);
}

void PrefStore::commit() {
    if (dirty_.empty() && pending_events_.empty()) {
        // Nothing new to write, but an earlier checkpoint that did not finish is tried again.
        if (checkpoint_owed_ && file_) fold_log();
        return;
    }
    if (file_ && file_went_away()) make_file_again();
    if (file_) {
        // On failure the dirty keys, events and progress flag all stay, so the next commit sends
        // them again together with newer changes.
        if (!commit_to_file()) return;
        ++commits_;
        // A commit without progress stays in the log, which spares the cost of a checkpoint.
        if (progress_dirty_ || checkpoint_owed_) fold_log();
    } else {
        if (fallback_) {
            // A set, so a key changed in many frames counts as one lost key; events are simply
            // added up. This must come before the clearing below.
            lost_keys_.insert(dirty_.begin(), dirty_.end());
            lost_events_ += pending_events_.size();
        }
        std::move(pending_events_.begin(), pending_events_.end(),
                  std::back_inserter(memory_events_));
    }
    dirty_.clear();
    pending_events_.clear();
    progress_dirty_ = false;
}

// Progress goes out at the end of its own frame, other changes once kBatchSeconds have passed
// since the last commit. The time is noted even if the commit fails: unsaved progress is then
// retried every frame, the rest only after another interval.
void PrefStore::end_frame(double now) {
    if (!progress_dirty_ && now - last_commit_ < kBatchSeconds) return;
    if (dirty_.empty() && pending_events_.empty() && !checkpoint_owed_) return;
    last_commit_ = now;
    commit();
}

// Progress must not live only in the log, which a lost or cut -wal would take with it.
void PrefStore::fold_log() {
    bool done = false;
    const sqlite::Status status = file_->checkpoint(done);
    // Logged only when no checkpoint was owed yet, so repeated failures give one line. A reader in
    // the way is an ok status and logs nothing, but still leaves the checkpoint owed.
    if (!status.ok() && !checkpoint_owed_)
        log(fmt::format("prefs: could not fold the log into {} ({}); trying again later", path_,
                        status.message));
    checkpoint_owed_ = !done;
}

bool PrefStore::commit_to_file() {
    // The changes point into dirty_ and values_ without copying, so neither may be altered until
    // write() returns.
    std::vector<prefs::Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        // A dirty key missing from values_ was removed, and null tells the file to erase its row.
        // Only the latest value is sent, however often the key changed since the last commit.
        changes.push_back({&key, it != values_.end() ? &it->second : nullptr});
    }
    const sqlite::Status status = file_->write(changes, pending_events_);
    if (!status.ok()) {
        // The engine commits every frame: one line when saving starts failing, not sixty a second.
        if (!commit_failing_) {
            log(fmt::format("prefs: could not save to {} ({}); keeping {} change(s) to try again",
                            path_, status.message, dirty_count()));
        }
        commit_failing_ = true;
        return false;
    }
    if (commit_failing_) log(fmt::format("prefs: saving to {} works again", path_));
    commit_failing_ = false;
    return true;
}

std::size_t PrefStore::dirty_count() const {
    return dirty_.size() + pending_events_.size();
}

std::size_t PrefStore::unsaved_count() const {
    // With a file, changes waiting for their batch are not counted as unsaved unless the last
    // write failed.
    if (file_) return commit_failing_ ? dirty_count() : 0;
    if (!fallback_) return 0;
    std::size_t keys = lost_keys_.size();
    // A key both lost earlier and dirty now counts once: lost {a, b} with dirty {b, c} gives 2 + 1
    // = 3, plus the events.
    for (const std::string& key : dirty_) keys += lost_keys_.count(key) == 0 ? 1 : 0;
    return keys + lost_events_ + pending_events_.size();
}

// The event only joins the pending list and does not mark progress, so by itself it waits for the
// batch. For example hp=1, lv=2, hp=3 is kept as hp=3, lv=2.
void PrefStore::append_event(const std::string& name,
                             const std::vector<std::pair<std::string, int>>& values) {
    // A key given twice keeps its first place and its last value, as the JSON object will.
    prefs::Event event{name, {}};
    for (const auto& [key, value] : values) {
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by name.
        const auto same_key = [&key = key](const auto& entry) { return entry.first == key; };
        const auto it = std::find_if(event.values.begin(), event.values.end(), same_key);
        if (it != event.values.end()) {
            it->second = value;
        } else {
            event.values.emplace_back(key, value);
        }
    }
    pending_events_.push_back(std::move(event));
}

// Pending events come last because they are the newest. If the file cannot be read, the failure is
// logged and the lines at hand are still returned.
std::vector<std::string> PrefStore::events() const {
    std::vector<prefs::Event> saved = memory_events_;
    if (file_) {
        const sqlite::Status status = file_->read_events(saved, log_);
        if (!status.ok()) log(fmt::format("prefs: could not read events: {}", status.message));
    }
    std::vector<std::string> lines;
    lines.reserve(saved.size() + pending_events_.size());
    for (const prefs::Event& event : saved) lines.push_back(prefs::to_line(event));
    for (const prefs::Event& event : pending_events_) lines.push_back(prefs::to_line(event));
    return lines;
}

std::vector<PrefStore::Entry> PrefStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        out.push_back({key, kind_of(value), prefs::to_text(value)});
    }
    // Sorted by key so that the listing does not depend on the map's own order.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

void PrefStore::log(const std::string& line) const {
    // The log function may be empty, as it is for in_memory().
    if (log_) log_(line);
}

}  // namespace br
