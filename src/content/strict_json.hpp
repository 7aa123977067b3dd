// Reading JSON that comes from outside the program (content files, a progress import): one clean
// document, no member named twice, nesting a person could have written, and errors that say where.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace br {

// No file the game reads nests deeper than a few levels; a document nested thousands deep is an
// attack on whatever walks it recursively.
constexpr int kMaxJsonDepth = 64;

// Parses `text`, refusing an object that names a member twice (the last would win silently) and
// nesting deeper than kMaxJsonDepth; nullopt with `why` set ("not valid JSON at line L, column C:
// ..."), repeating at most a bounded part of the text. Takes time linear in the size of the text.
std::optional<nlohmann::json> parse_strict(const std::string& text, std::string& why);

}  // namespace br
