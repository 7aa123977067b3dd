// Reading content files.
#include "scenes/content.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace br {

// Locates the content directory and parses one JSON file from it, reporting a missing, unreadable
// or malformed file as a ContentError that starts with the path. The environment variable is read
// on each load and wins unless unset or empty.
std::string content_dir() {
    if (const char* dir = std::getenv("BR_CONTENT_DIR"); dir && *dir) return dir;
    return std::string(BR_SOURCE_DIR) + "/content";
}

nlohmann::json load_content(const std::string& relative) {
    const std::string path = content_dir() + "/" + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw ContentError(path + ": cannot be read");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw ContentError(path + ": cannot be read");
    // With exceptions switched off, bad or empty text gives a discarded value, which the next line
    // turns into a ContentError.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) throw ContentError(path + ": not valid JSON");
    return doc;
}

}  // namespace br
