// Typed reads from a content file's JSON that name the file, the level and the field when they
// fail.
#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/math.hpp"

namespace br {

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
    float number(const nlohmann::json& obj, const std::string& key, const std::string& path) const;
    int integer(const nlohmann::json& obj, const std::string& key, const std::string& path) const;
    Vec3 vec3(const nlohmann::json& obj, const std::string& key, const std::string& path) const;
    float number_or(const nlohmann::json& obj, const std::string& key, const std::string& path,
                    float fallback) const;
    bool flag_or(const nlohmann::json& obj, const std::string& key, const std::string& path,
                 bool fallback) const;

private:
    const nlohmann::json& need(const nlohmann::json& obj, const std::string& key,
                               const std::string& path) const;

    std::string file_;
    int level_;
};

}  // namespace br
