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

struct Event {
    std::string name;
    EventValues values;  // insertion order, each key once
};

}  // namespace br::prefs
