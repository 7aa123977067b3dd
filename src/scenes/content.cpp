// Reading content files.
#include "scenes/content.hpp"

#include <cstdlib>
#include <fstream>

namespace br {

std::string content_dir() {
    if (const char* dir = std::getenv("BR_CONTENT_DIR"); dir && *dir) return dir;
    return std::string(BR_SOURCE_DIR) + "/content";
}

nlohmann::json load_content(const std::string& relative) {
    const std::string path = content_dir() + "/" + relative;
    std::ifstream in(path);
    if (!in) throw ContentError(path + ": cannot be read");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw ContentError(path + ": not valid JSON");
    return doc;
}

}  // namespace br
