// Strict JSON reading: the document, then one pass that finds a member named twice.
#include "app/strict_json.hpp"

#include <unordered_set>
#include <vector>

#include <fmt/format.h>

namespace br {

namespace {

using nlohmann::json;

// Finds the first member named twice in one object, in one pass over the text. (The parser's own
// callback mode rescans a parent object each time a child object ends, which is quadratic.)
class DuplicateFinder : public nlohmann::json_sax<json> {
public:
    std::string duplicate;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open_.emplace_back();
        return true;
    }
    bool key(string_t& name) override {
        if (!open_.empty() && !open_.back().insert(name).second) {
            duplicate = name;
            return false;  // one is enough: stop here
        }
        return true;
    }
    bool end_object() override {
        if (!open_.empty()) open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    std::vector<std::unordered_set<std::string>> open_;
};

}  // namespace

std::optional<json> parse_strict(const std::string& text, std::string& why) {
    try {
        json doc = json::parse(text);
        DuplicateFinder finder;
        json::sax_parse(text, &finder);
        if (finder.duplicate.empty()) return doc;
        why = fmt::format("the member \"{}\" appears twice in one object", finder.duplicate);
    } catch (const json::exception& e) {
        why = fmt::format("not valid JSON: {}", e.what());
    }
    return std::nullopt;
}

}  // namespace br
