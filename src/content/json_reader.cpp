// Typed reads from content JSON with messages that point at the broken field.
#include "content/json_reader.hpp"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "content/content_file.hpp"
#include "platform/engine/message_text.hpp"

namespace br {
namespace {

// An empty path means the top level of the file, so its keys get no leading dot: "" and "a" give
// "a", "a" and "b" give "a.b".
std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

}  // namespace

// Field paths hold the file's own names, and problems its values: both are cut to a size a
// message can show.
void ContentReader::fail(const std::string& field, const std::string& problem) const {
    // Both ways out of here throw. The readers below rely on that: they use a value straight after
    // its check, with no return or else.
    const std::string where = echo_text(field), what = echo_text(problem);
    if (level_ > 0)
        throw ContentError(fmt::format("{}: level {}: {}: {}", file_, level_, where, what));
    throw ContentError(fmt::format("{}: {}: {}", file_, where, what));
}

// Missing fields are looked for before unknown ones, so a misspelt required field is reported as
// missing under its right name, and a misspelt optional one as unknown. Only this object's own
// keys are checked; nested objects need a call of their own.
void ContentReader::only_fields(const nlohmann::json& obj, const std::string& path,
                                const std::set<std::string>& required,
                                const std::set<std::string>& optional) const {
    if (!obj.is_object()) fail(path.empty() ? "(file)" : path, "must be an object");
    for (const std::string& key : required)
        if (!obj.contains(key)) fail(join(path, key), "missing field");
    for (const auto& item : obj.items())
        if (!required.count(item.key()) && !optional.count(item.key()))
            fail(join(path, item.key()), "unknown field");
}

const nlohmann::json& ContentReader::need(const nlohmann::json& obj, const std::string& key,
                                          const std::string& path) const {
    if (!obj.is_object() || !obj.contains(key)) fail(join(path, key), "missing field");
    // The const operator[] must not be given an absent key, so the check above has to come first.
    // The result refers into obj and lives no longer than it does.
    return obj[key];
}

const nlohmann::json& ContentReader::object(const nlohmann::json& obj, const std::string& key,
                                            const std::string& path) const {
    const nlohmann::json& v = need(obj, key, path);
    // A field set to null is present, so it passes need() and fails here as the wrong type.
    if (!v.is_object()) fail(join(path, key), "must be an object");
    return v;
}

const nlohmann::json& ContentReader::array(const nlohmann::json& obj, const std::string& key,
                                           const std::string& path) const {
    const nlohmann::json& v = need(obj, key, path);
    if (!v.is_array()) fail(join(path, key), "must be a list");
    return v;
}

std::string ContentReader::string(const nlohmann::json& obj, const std::string& key,
                                  const std::string& path) const {
    const nlohmann::json& v = need(obj, key, path);
    if (!v.is_string()) fail(join(path, key), "must be a text");
    // Returns a copy, independent of the document. An empty text is accepted.
    return v.get<std::string>();
}

// A double that is finite but beyond float (1e39) would turn into infinity on the way in.
float ContentReader::checked(const nlohmann::json& v, const std::string& field, Range range) const {
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        fail(field,
             fmt::format("{} is too large: it must be within {}..{}", d, range.min, range.max));
    // Both ends are allowed. The test is on the double, before the cast: with a maximum of 1,
    // 1.00000001 is refused, though as a float it would round to 1.
    if (d < range.min || d > range.max)
        fail(field, fmt::format("{} is outside {}..{}", d, range.min, range.max));
    return static_cast<float>(d);
}

float ContentReader::number(const nlohmann::json& obj, const std::string& key,
                            const std::string& path, Range range) const {
    const nlohmann::json& v = need(obj, key, path);
    // Whole numbers count too, so 3 reads as 3.0, but the text "3" is refused.
    if (!v.is_number()) fail(join(path, key), "must be a number");
    return checked(v, join(path, key), range);
}

int ContentReader::integer(const nlohmann::json& obj, const std::string& key,
                           const std::string& path, int min, int max) const {
    const nlohmann::json& v = need(obj, key, path);
    // 3e9 is written as a float but is a whole number all the same: what is wrong is its size.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // For 1..20, 3e9 is reported here as outside the range; 2.5 and even 2.0 fall through to
        // the whole number error below.
        if (std::isfinite(d) && d == std::floor(d) && (d < min || d > max))
            fail(join(path, key), fmt::format("{} is outside {}..{}", d, min, max));
    }
    if (!v.is_number_integer()) fail(join(path, key), "must be a whole number");
    // 4294967297 must not wrap to 1: compare in 64 bits, unsigned values on their own.
    bool in_range = false;
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        // The order matters: a negative max cast to unsigned would become huge and let everything
        // through, and u is cast to signed only once it is known to be no larger than max.
        in_range =
            max >= 0 && u <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(u) >= min;
    } else {
        // The parser stores non-negative whole numbers as unsigned, so parsed values that get here
        // are negative.
        const std::int64_t s = v.get<std::int64_t>();
        in_range = s >= min && s <= max;
    }
    if (!in_range) fail(join(path, key), fmt::format("{} is outside {}..{}", v.dump(), min, max));
    // The range test has already shown that the value lies between two ints, so the narrowing
    // loses nothing.
    return static_cast<int>(v.get<std::int64_t>());
}

// The limit holds for each axis by itself, both ends included: 10 allows -10..10. An error names
// the list's field and the bad value, not the axis.
Vec3 ContentReader::vec3(const nlohmann::json& obj, const std::string& key, const std::string& path,
                         float limit) const {
    const nlohmann::json& v = need(obj, key, path);
    // The size is tested before the elements, so a shorter list is never indexed past its end.
    const bool ok =
        v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
    if (!ok) fail(join(path, key), "must be a list of three numbers [x, y, z]");
    const Range range{-limit, limit};
    return {checked(v[0], join(path, key), range), checked(v[1], join(path, key), range),
            checked(v[2], join(path, key), range)};
}

// Only an absent key gives the fallback, which is returned without a range check. A key that is
// present with a bad value, null included, still throws.
float ContentReader::number_or(const nlohmann::json& obj, const std::string& key,
                               const std::string& path, float fallback, Range range) const {
    return obj.contains(key) ? number(obj, key, path, range) : fallback;
}

bool ContentReader::flag(const nlohmann::json& obj, const std::string& key,
                         const std::string& path) const {
    const nlohmann::json& v = need(obj, key, path);
    // Numbers and texts are not converted: 0, 1 and "true" all fail.
    if (!v.is_boolean()) fail(join(path, key), "must be true or false");
    return v.get<bool>();
}

bool ContentReader::flag_or(const nlohmann::json& obj, const std::string& key,
                            const std::string& path, bool fallback) const {
    // As in number_or, a key that is present must hold a proper value; the fallback never hides a
    // wrong one.
    return obj.contains(key) ? flag(obj, key, path) : fallback;
}

}  // namespace br
