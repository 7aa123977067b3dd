// Looking keys up in the table of saved keys and checking a value against its row.
#include "progress/keys.hpp"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/message_text.hpp"

namespace br::keys {

namespace {

// Finds the rule for a saved key and tests a value against it, answering with a phrase that
// follows the key, or an empty string when the value fits. Lookup tries the exact names in kRows,
// then the prefix-and-number families; problem() checks the kind first, then the range or the
// text's shape. store_policy() hands the same tests to the store as callbacks. kKindNames is
// indexed by Kind and by the variant's index, so all three orders must agree.
const char* const kKindNames[] = {"an int", "a float", "a string"};

// 1..limit written in decimal, without sign or leading zero.
bool is_number_in(std::string_view text, int first, int last) {
    // Nine digits at most keep n below INT_MAX, and refusing a leading zero leaves each number one
    // spelling: "7" passes, "07" does not.
    if (text.empty() || text.size() > 9 || text[0] == '0') return false;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n >= first && n <= last;
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string range_problem(const Rule& rule, double value) {
    if (value >= rule.lo && value <= rule.hi) return {};
    if (rule.hi >= kAnyInt) return fmt::format("must be {} or more, not {}", rule.lo, value);
    return fmt::format("must be {}..{}, not {}", rule.lo, rule.hi, value);
}

std::string shape_problem(Shape shape, const std::string& text) {
    switch (shape) {
        case Shape::Any:
            return {};
        case Shape::LevelName:
            // "level_7" leaves "7" and passes; "level_21" is out of range.
            if (starts_with(text, "level_") && is_number_in(text.substr(6), 1, 20)) return {};
            return fmt::format("must be \"level_1\" ... \"level_20\", not \"{}\"", echo_text(text));
        case Shape::RewardTime:
            // Empty text passes as well as a readable time.
            if (text.empty() || parse_reward_time(text)) return {};
            return fmt::format(
                "must be a date-time like 2026-12-23T05:41:55.1234567+01:00, not \"{}\"",
                echo_text(text));
    }
    return {};
}

}  // namespace

const Rule* rule_for(std::string_view key) {
    for (const Row& row : kRows) {
        if (key == row.name) return &row.rule;
    }
    for (const Family* family : kFamilies) {
        // The stars prefix is empty, so here the whole key must be the number: "20" matches, "21"
        // ends as null.
        if (starts_with(key, family->prefix) &&
            is_number_in(key.substr(std::string_view(family->prefix).size()), family->first,
                         family->last))
            return &family->rule;
    }
    return nullptr;
}

std::string problem(std::string_view key, const prefs::Value& value) {
    const Rule* rule = rule_for(key);
    if (rule == nullptr) return "is not a key the game keeps";
    const auto kind = static_cast<std::size_t>(rule->kind);
    // Stopping on a wrong kind here keeps the final std::get from throwing.
    if (value.index() != kind)
        return fmt::format("must be {} (not {})", kKindNames[kind], kKindNames[value.index()]);
    if (const int* n = std::get_if<int>(&value)) return range_problem(*rule, *n);
    if (const float* f = std::get_if<float>(&value)) {
        if (!std::isfinite(*f)) return fmt::format("must be a finite number, not {}", *f);
        return range_problem(*rule, *f);
    }
    return shape_problem(rule->shape, std::get<std::string>(value));
}

bool saved_at_once(std::string_view key) {
    const Rule* rule = rule_for(key);
    return rule == nullptr || rule->save == Save::AtOnce;
}

prefs::KeyPolicy store_policy() {
    prefs::KeyPolicy policy;
    policy.check = [](const std::string& key, const prefs::Value& value) {
        // problem() reports unknown keys, so they are let through before it is asked.
        return rule_for(key) != nullptr ? problem(key, value) : std::string();
    };
    policy.at_once = [](const std::string& key) { return saved_at_once(key); };
    return policy;
}

}  // namespace br::keys
