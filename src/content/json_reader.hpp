// The one reader of content JSON: typed reads that name the file, the level and the field when they
// fail, with every number a finite float inside a range the game can play with.
#pragma once

#include <limits>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/math.hpp"

namespace br {

// The numbers a field may hold, both ends included.
struct Range {
    double min = -1e6;
    double max = 1e6;
};
// Any content number: a finite float no larger than a million either way, so sums and products of a
// few of them stay finite in float arithmetic.
inline constexpr Range kAnyNumber{-1e6, 1e6};
// A coordinate, in metres from the scene's origin: no stage is bigger than this.
inline constexpr float kMaxCoordinate = 1000.0f;

class ContentReader {
public:
    // `level` 0: the file belongs to no single level.
    ContentReader(std::string file, int level) : file_(std::move(file)), level_(level) {}

    // Throws ContentError: "FILE: level N: FIELD: PROBLEM".
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const;

    // `obj` must be an object with every required key and no key outside required and optional.
    void only_fields(const nlohmann::json& obj, const std::string& path,
                     const std::set<std::string>& required,
                     const std::set<std::string>& optional) const;

    const nlohmann::json& object(const nlohmann::json& obj, const std::string& key,
                                 const std::string& path) const;
    const nlohmann::json& array(const nlohmann::json& obj, const std::string& key,
                                const std::string& path) const;
    std::string string(const nlohmann::json& obj, const std::string& key,
                       const std::string& path) const;
    float number(const nlohmann::json& obj, const std::string& key, const std::string& path,
                 Range range = kAnyNumber) const;
    // A whole number in min..max; a value beyond int is refused, never wrapped.
    int integer(const nlohmann::json& obj, const std::string& key, const std::string& path,
                int min = -1000000, int max = 1000000) const;
    // Three numbers, each within ±limit.
    Vec3 vec3(const nlohmann::json& obj, const std::string& key, const std::string& path,
              float limit = kMaxCoordinate) const;
    float number_or(const nlohmann::json& obj, const std::string& key, const std::string& path,
                    float fallback, Range range = kAnyNumber) const;
    bool flag(const nlohmann::json& obj, const std::string& key, const std::string& path) const;
    bool flag_or(const nlohmann::json& obj, const std::string& key, const std::string& path,
                 bool fallback) const;

private:
    const nlohmann::json& need(const nlohmann::json& obj, const std::string& key,
                               const std::string& path) const;
    float checked(const nlohmann::json& v, const std::string& field, Range range) const;

    std::string file_;
    int level_;
};

}  // namespace br
