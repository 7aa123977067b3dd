// Typed reads from content JSON with messages that point at the broken field.
#include "scenes/level_content_reader.hpp"

#include <cmath>

#include <fmt/format.h>

#include "scenes/content.hpp"

namespace br {
namespace {

// Builds the dotted path shown in messages: "stage" and "x" give "stage.x", while an empty path
// gives the key alone.
std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

}  // namespace

// Always throws, and the readers below count on that: they go on to use the value straight after
// their check. A level_ of 0 or less leaves the level out of the message.
void ContentReader::fail(const std::string& field, const std::string& problem) const {
    if (level_ > 0)
        throw ContentError(fmt::format("{}: level {}: {}: {}", file_, level_, field, problem));
    throw ContentError(fmt::format("{}: {}: {}", file_, field, problem));
}

void ContentReader::only_fields(const nlohmann::json& obj, const std::string& path,
                                const std::set<std::string>& required,
                                const std::set<std::string>& optional) const {
    // The type check comes first because the later steps look up keys. Missing fields are reported
    // before unknown ones, so a misspelt required field shows up as missing. Only the first
    // problem is reported.
    if (!obj.is_object()) fail(path.empty() ? "(file)" : path, "must be an object");
    for (const std::string& key : required)
        if (!obj.contains(key)) fail(join(path, key), "missing field");
    for (const auto& item : obj.items())
        if (!required.count(item.key()) && !optional.count(item.key()))
            fail(join(path, item.key()), "unknown field");
}

// The returned reference points into obj, so obj must outlive it. The check has to precede
// obj[key], because indexing a const JSON object with an absent key is undefined. A null value
// counts as present and is left to the caller's type check.
const nlohmann::json& ContentReader::need(const nlohmann::json& obj, const std::string& key,
                                          const std::string& path) const {
    if (!obj.is_object() || !obj.contains(key)) fail(join(path, key), "missing field");
    return obj[key];
}

const nlohmann::json& ContentReader::object(const nlohmann::json& obj, const std::string& key,
                                            const std::string& path) const {
    const nlohmann::json& v = need(obj, key, path);
    if (!v.is_object()) fail(join(path, key), "must be an object");
    return v;
}

// Checks only that the value is a list; an empty one passes and the elements are not looked at.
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
    return v.get<std::string>();
}

float ContentReader::number(const nlohmann::json& obj, const std::string& key,
                            const std::string& path) const {
    const nlohmann::json& v = need(obj, key, path);
    // Whole numbers pass too, so 2 reads as 2.0f.
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        fail(join(path, key), "must be a number");
    return v.get<float>();
}

int ContentReader::integer(const nlohmann::json& obj, const std::string& key,
                           const std::string& path) const {
    const nlohmann::json& v = need(obj, key, path);
    // Goes by how the number is written: 3 passes, but 3.0 is stored as a float and is refused.
    if (!v.is_number_integer()) fail(join(path, key), "must be a whole number");
    return v.get<int>();
}

Vec3 ContentReader::vec3(const nlohmann::json& obj, const std::string& key,
                         const std::string& path) const {
    const nlohmann::json& v = need(obj, key, path);
    // The order matters: the elements are indexed only once the value is known to be a list of
    // exactly three.
    const bool ok =
        v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
    if (!ok) fail(join(path, key), "must be a list of three numbers [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The fallback stands in only for an absent key. A key that is present with a wrong type, null
// included, still fails.
float ContentReader::number_or(const nlohmann::json& obj, const std::string& key,
                               const std::string& path, float fallback) const {
    return obj.contains(key) ? number(obj, key, path) : fallback;
}

bool ContentReader::flag_or(const nlohmann::json& obj, const std::string& key,
                            const std::string& path, bool fallback) const {
    if (!obj.contains(key)) return fallback;
    // Numbers are not taken as flags, so 0 and 1 fail here.
    if (!obj[key].is_boolean()) fail(join(path, key), "must be true or false");
    return obj[key].get<bool>();
}

}  // namespace br
