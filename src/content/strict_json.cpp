// Strict JSON reading: one checking pass over the text (duplicates, depth, syntax), then the
// document.
#include "content/strict_json.hpp"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/message_text.hpp"

namespace br {

namespace {

using nlohmann::json;

// Line and column (both from 1) of the byte at `offset` (from 1, as the parser counts).
std::pair<std::size_t, std::size_t> line_and_column(const std::string& text, std::size_t offset) {
    const std::size_t end = std::min(offset == 0 ? 0 : offset - 1, text.size());
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(
                                     text.begin(), text.begin() + static_cast<long>(end), '\n'));
    const std::size_t newline = text.rfind('\n', end == 0 ? 0 : end - 1);
    const std::size_t column = newline == std::string::npos || end == 0 ? end + 1 : end - newline;
    return {line, column};
}

// The parser's reason without its own prefix and position ("syntax error while parsing ...").
std::string reason_of(const nlohmann::detail::exception& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." or
    // "[json.exception.out_of_range.406] number overflow ...".
    if (const std::size_t tag = what.find("] ");
        what.rfind('[', 0) == 0 && tag != std::string::npos)
        what = what.substr(tag + 2);
    if (what.rfind("parse error", 0) == 0) {
        if (const std::size_t at = what.find(": "); at != std::string::npos)
            what = what.substr(at + 2);
    }
    return echo_text(what);
}

// Finds, in one pass over the text, the first member named twice in one object, nesting past the
// limit, or a syntax error. (The parser's own callback mode rescans a parent object each time a
// child object ends, which is quadratic.)
class Checker : public nlohmann::json_sax<json> {
public:
    explicit Checker(const std::string& text) : text_(text) {}
    std::string problem;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open_.emplace_back();
        return deeper();
    }
    bool key(string_t& name) override {
        if (!open_.empty() && !open_.back().insert(name).second) {
            problem = fmt::format("the member \"{}\" appears twice in one object", echo_text(name));
            return false;  // one is enough: stop here
        }
        return true;
    }
    bool end_object() override {
        if (!open_.empty()) open_.pop_back();
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return deeper(); }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t offset, const std::string&,
                     const nlohmann::detail::exception& e) override {
        const auto [line, column] = line_and_column(text_, offset);
        problem =
            fmt::format("not valid JSON at line {}, column {}: {}", line, column, reason_of(e));
        return false;
    }

private:
    bool deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        problem = fmt::format("nested deeper than {} levels", kMaxJsonDepth);
        return false;
    }

    const std::string& text_;
    int depth_ = 0;
    std::vector<std::unordered_set<std::string>> open_;
};

}  // namespace

std::optional<json> parse_strict(const std::string& text, std::string& why) {
    Checker checker(text);
    if (!json::sax_parse(text, &checker)) {
        why = checker.problem.empty() ? "not valid JSON" : checker.problem;
        return std::nullopt;
    }
    // The checked text parses; only running out of memory could stop it now.
    return json::parse(text);
}

}  // namespace br
