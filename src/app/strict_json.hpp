// Reading a JSON document that a player hands in: one clean document, no member named twice.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace br {

// Parses `text`, refusing an object that names a member twice (the last would win silently);
// nullopt with `why` set. Takes time linear in the size of the text.
std::optional<nlohmann::json> parse_strict(const std::string& text, std::string& why);

}  // namespace br
