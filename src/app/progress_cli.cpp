// Progress export and import: the store's keys as a JSON document, checked before they go back in.
#include "app/progress_cli.hpp"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <set>

#include <sys/stat.h>

#include <fmt/format.h>

#include "app/safe_file.hpp"
#include "content/strict_json.hpp"
#include "platform/engine/message_text.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/folder_lock.hpp"
#include "servers/prefs/prefs_file.hpp"
#include "servers/prefs/store.hpp"

namespace br {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kGame = "bottle-range";
constexpr int kFormat = 1;
// Held as long long so that a 64-bit number from the file can be compared before it is narrowed.
// As an upper limit, `kIntMax` also tells `check_key` to word the message as "or more".
constexpr long long kIntMax = std::numeric_limits<int>::max();
constexpr long long kIntMin = std::numeric_limits<int>::min();

// A value of the file as a message shows it: never the whole of a long text or a nested value
// (which could be nested as deep as the reader allows).
std::string shown(const json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "a list";
    if (v.is_string()) return "\"" + echo_text(v.get<std::string>()) + "\"";
    return v.dump();
}

// Why a JSON value is no 32-bit int: too large, too small, or no whole number at all.
std::string int_problem(const json& v) {
    const bool whole =
        v.is_number_integer() || (v.is_number_float() && std::isfinite(v.get<double>()) &&
                                  v.get<double>() == std::floor(v.get<double>()));
    if (!whole) return fmt::format("\"int\" must be a whole number, not {}", shown(v));
    const bool above = v.is_number_unsigned() || (v.is_number_float() && v.get<double>() > 0);
    return above ? fmt::format("{} is too large for an int (at most {})", v.dump(), kIntMax)
                 : fmt::format("{} is too small for an int (at least {})", v.dump(), kIntMin);
}

// One {"int": 5} / {"float": 2.5} / {"string": "x"} entry; nullopt with `why` set otherwise.
std::optional<prefs::Value> read_value(const json& entry, std::string& why) {
    if (!entry.is_object() || entry.size() != 1) {
        why = "must be an object with one member: \"int\", \"float\" or \"string\"";
        return std::nullopt;
    }
    const std::string kind = entry.begin().key();
    const json& v = entry.begin().value();
    if (kind == "int") {
        const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= kIntMax
                          : v.is_number_integer()
                              ? v.get<std::int64_t>() >= kIntMin && v.get<std::int64_t>() <= kIntMax
                              : false;
        if (fits) return prefs::Value{static_cast<int>(v.get<std::int64_t>())};
        why = int_problem(v);
    } else if (kind == "float") {
        if (v.is_number() && std::isfinite(v.get<double>()) &&
            std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())
            return prefs::Value{static_cast<float>(v.get<double>())};
        why = v.is_number() ? fmt::format("{} is too large for a float", v.dump())
                            : fmt::format("\"float\" must be a finite number, not {}", shown(v));
    } else if (kind == "string") {
        if (v.is_string()) return prefs::Value{v.get<std::string>()};
        why = fmt::format("\"string\" must be a text, not {}", shown(v));
    } else {
        why = fmt::format("unknown value kind \"{}\" (int, float or string)", echo_text(kind));
    }
    return std::nullopt;
}

// Rules that tie keys together.
void check_together(const prefs::ValueMap& values, std::vector<std::string>& problems) {
    // Either key may be missing, and then there is nothing to compare. The index test guards the
    // `std::get`, which would throw on another kind.
    const auto num = values.find(keys::level_num);
    const auto name = values.find(keys::level_name);
    if (num != values.end() && name != values.end() && num->second.index() == 0 &&
        name->second != prefs::Value{keys::level_name_of(std::get<int>(num->second))})
        problems.push_back("\"level_name\" and \"level_num\" name different levels");
    // All three may be 0 or missing; a missing one counts as 0.
    int pictures = 0;
    for (const char* key : {keys::Pic1, keys::Pic2, keys::Pic3}) {
        const auto it = values.find(key);
        pictures += it != values.end() && it->second == prefs::Value{1} ? 1 : 0;
    }
    if (pictures > 1) problems.push_back("only one of \"Pic1\", \"Pic2\", \"Pic3\" may be 1");
}

void set_value(PrefStore& store, const std::string& key, const prefs::Value& value) {
    // A value holds exactly one alternative, so just one of the three setters runs and the key
    // keeps its kind.
    if (const int* n = std::get_if<int>(&value)) store.set_int(key, *n);
    if (const float* f = std::get_if<float>(&value)) store.set_float(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.set_string(key, *s);
}

// Puts the old keys back in memory after a failed save, so that no later commit (the store
// commits when it closes) writes half of an import.
void restore(PrefStore& store, const prefs::ValueMap& old_values, const prefs::ValueMap& added) {
    // First drop the keys that only the import brought in, then write every old key again, which
    // also brings back those the import had removed. This changes the store's memory and does not
    // commit.
    for (const auto& [key, value] : added) {
        if (old_values.count(key) == 0) store.remove(key);
    }
    for (const auto& [key, value] : old_values) set_value(store, key, value);
}

// Whether JSON can carry the text: it must be UTF-8.
bool is_utf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// A key as a message shows it: quoted, bounded, its bytes that are not UTF-8 replaced.
std::string quoted_key(const std::string& key) {
    return echo_text(json(key).dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace

std::string store_path_in(const std::string& data_dir) {
    // Export, import and the level report all get their path here, so they look at the same file.
    return (fs::path(data_dir.empty() ? default_data_dir() : data_dir) / "prefs.db").string();
}

json progress_document(const prefs::ValueMap& values) {
    // Starts as an object rather than null, so an empty store exports "keys": {}, the shape that
    // `read_progress_document` requires.
    json keys_out = json::object();
    for (const auto& [key, value] : values) {
        if (const int* n = std::get_if<int>(&value)) keys_out[key] = {{"int", *n}};
        // JSON has no infinity or NaN, so such a float is written as null, which `read_value` does
        // not accept as a number. Finite floats widen to double exactly and come back as the same
        // float.
        if (const float* f = std::get_if<float>(&value))
            keys_out[key] = {{"float", std::isfinite(*f) ? json(*f) : json(nullptr)}};
        if (const std::string* s = std::get_if<std::string>(&value))
            keys_out[key] = {{"string", *s}};
    }
    return {{"game", kGame}, {"progress_format", kFormat}, {"keys", keys_out}};
}

std::optional<prefs::ValueMap> read_progress_document(const json& doc,
                                                      std::vector<std::string>& problems) {
    if (!doc.is_object()) {
        problems.push_back("the file must hold one JSON object");
        return std::nullopt;
    }
    for (const auto& [member, v] : doc.items()) {
        if (member != "game" && member != "progress_format" && member != "keys")
            problems.push_back(fmt::format("unknown member \"{}\"", echo_text(member)));
    }
    if (!doc.contains("game") || doc["game"] != kGame)
        problems.push_back("\"game\" must be \"bottle-range\": this is not a progress export");
    if (!doc.contains("progress_format") || doc["progress_format"] != kFormat)
        problems.push_back(fmt::format("\"progress_format\" must be {}", kFormat));
    if (!doc.contains("keys") || !doc["keys"].is_object()) {
        problems.push_back("\"keys\" must be an object of saved keys");
        return std::nullopt;
    }
    prefs::ValueMap values;
    for (const auto& [key, entry] : doc["keys"].items()) {
        std::string why;
        auto value = read_value(entry, why);
        if (value) why = keys::problem(key, *value);
        if (!why.empty()) {
            problems.push_back(fmt::format("key \"{}\": {}", echo_text(key), why));
            continue;
        }
        values.emplace(key, std::move(*value));
    }
    check_together(values, problems);
    if (!problems.empty()) return std::nullopt;
    return values;
}

std::string data_dir_or_default(const std::string& data_dir) {
    return data_dir.empty() ? default_data_dir() : data_dir;
}

// The store of a folder nobody else owns, read without changing it; false with the reason on
// `err`, followed by `outcome`.
bool read_store(const std::string& dir, bool owned, prefs::ValueMap& values, std::ostream& err,
                const char* outcome) {
    const std::string path = store_path_in(dir);
    std::vector<prefs::Event> events;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        err << path << " is not a regular file; " << outcome << "\n";
        return false;
    }
    const auto note = [&err](const std::string& line) { err << "note: " << line << '\n'; };
    // A read leaves the folder as it found it: SQLite needs an index beside a log it reads, and
    // the one it makes for that goes again once the file is closed, when no one else can be
    // using it (`owned`: the folder's lock is held).
    std::error_code ignored;
    const bool had_index = !owned || fs::exists(fs::symlink_status(path + "-shm", ignored));
    auto opened = prefs::PrefsFile::open_for_reading(path, values, events, note);
    const bool read = opened.file != nullptr;
    opened.file.reset();
    if (!had_index) fs::remove(path + "-shm", ignored);
    if (!read) {
        err << "cannot read " << path << ": " << opened.reason << "; " << outcome << "\n";
        return false;
    }
    return true;
}

// An export is a file that import takes back: a key that breaks its rule, or that the game
// does not keep, stays out of it with a note.
void leave_out_what_import_refuses(prefs::ValueMap& values, std::ostream& err) {
    for (auto it = values.begin(); it != values.end();) {
        const std::string* text = std::get_if<std::string>(&it->second);
        std::string why = keys::problem(it->first, it->second);
        if (!is_utf8(it->first) || (text && !is_utf8(*text)))
            why = "holds text that is not UTF-8, which JSON cannot carry";
        if (why.empty()) {
            ++it;
            continue;
        }
        err << fmt::format("note: left out key {}: it {}\n", quoted_key(it->first), why);
        it = values.erase(it);
    }
}

int export_progress(const std::string& data_dir, const std::string& file, std::ostream& out,
                    std::ostream& err) {
    const std::string dir = data_dir_or_default(data_dir);
    const std::string path = store_path_in(dir);
    std::error_code ignored;
    if (!fs::exists(path, ignored)) {
        err << "no saved progress at " << path << "; nothing exported\n";
        return 1;
    }
    if (lies_inside(file, dir)) {
        err << "cannot write " << file << ": it is inside the data folder " << dir
            << "; nothing exported\n";
        return 1;
    }
    // A read-only folder cannot hold a lock file; reading it is still safe.
    const FolderLock lock = FolderLock::take(dir);
    if (lock.state() == FolderLock::State::InUse) {
        err << lock.reason() << "; close the game first; nothing exported\n";
        return 1;
    }
    prefs::ValueMap values;
    if (!read_store(dir, lock.held(), values, err, "nothing exported")) return 1;
    leave_out_what_import_refuses(values, err);
    std::string why;
    if (!replace_file(file, progress_document(values).dump(2) + "\n", why)) {
        err << "cannot write " << file << ": " << why << "; nothing exported\n";
        return 1;
    }
    out << fmt::format("exported {} key(s) from {} to {}\n", values.size(), path, file);
    return 0;
}

int import_progress(const std::string& data_dir, const std::string& file, std::ostream& out,
                    std::ostream& err) {
    std::string text, why;
    if (!read_regular_file(file, kImportCap, text, why)) {
        err << "cannot read " << file << ": " << why << "; nothing changed\n";
        return 1;
    }
    const auto doc = parse_strict(text, why);
    std::vector<std::string> problems;
    if (!doc) problems.push_back(why);
    const auto values = doc ? read_progress_document(*doc, problems) : std::nullopt;
    if (!values) {
        err << file << " cannot be imported; nothing changed:\n";
        for (const std::string& p : problems) err << "  " << p << '\n';
        return 1;
    }

    const std::string dir = data_dir_or_default(data_dir);
    const std::string path = store_path_in(dir);
    const FolderLock lock = FolderLock::take(dir);
    if (lock.state() == FolderLock::State::InUse) {
        err << lock.reason() << "; close the game first; nothing changed\n";
        return 1;
    }
    if (!lock.held()) {
        err << "cannot write the store at " << path << " (" << lock.reason()
            << "); nothing changed\n";
        return 1;
    }
    std::vector<std::string> notes;
    auto store = PrefStore::open(
        path, [&notes](const std::string& l) { notes.push_back(l); }, keys::store_policy());
    for (const std::string& n : notes) err << "note: " << n << '\n';
    if (!store->persistent()) {
        err << "cannot write the store at " << path << "; nothing changed\n";
        return 1;
    }
    prefs::ValueMap old_values;
    for (const PrefStore::Entry& e : store->entries()) {
        if (e.kind == PrefStore::Kind::Int) old_values.emplace(e.key, store->get_int(e.key));
        if (e.kind == PrefStore::Kind::Float) old_values.emplace(e.key, store->get_float(e.key));
        if (e.kind == PrefStore::Kind::String) old_values.emplace(e.key, store->get_string(e.key));
    }
    std::size_t removed = 0;
    for (const auto& [key, value] : old_values) {
        if (values->count(key) == 0) {
            store->remove(key);
            ++removed;
        }
    }
    for (const auto& [key, value] : *values) set_value(*store, key, value);
    notes.clear();
    store->commit();  // every change in one transaction
    if (store->dirty_count() != 0) {
        restore(*store, old_values, *values);
        for (const std::string& n : notes) err << "note: " << n << '\n';
        err << "could not save to " << path << "; nothing changed\n";
        return 1;
    }
    out << fmt::format("imported {} key(s) into {}; removed {} key(s) the file does not hold\n",
                       values->size(), path, removed);
    return 0;
}

}  // namespace br
