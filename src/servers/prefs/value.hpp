// What the preference store holds: values of three kinds under text keys, and analytics events.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace br::prefs {

using LogFn = std::function<void(const std::string&)>;

// The alternative's index is the value's kind: int, float, text.
using Value = std::variant<int, float, std::string>;
using ValueMap = std::unordered_map<std::string, Value>;

using EventValues = std::vector<std::pair<std::string, int>>;

// What the game's table of saved keys says about keys, given by whoever opens the store (the
// store itself knows no key).
struct KeyPolicy {
    // What is wrong with a stored value ("" when the game could have written it). A row that
    // fails is damage of that row: it is dropped, so the key reads as its default.
    std::function<std::string(const std::string& key, const Value& value)> check;
    // Whether a change must be on disk the frame it is made; the rest are saved at most once a
    // second. Unset: every change at once.
    std::function<bool(const std::string& key)> at_once;
};

struct Event {
    std::string name;
    EventValues values;  // insertion order, each key once
};

}  // namespace br::prefs
