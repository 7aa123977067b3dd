// Reading content files.
#include "content/content_file.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/strict_json.hpp"
#include "platform/services/data_location.hpp"

namespace br {

namespace {

// The source tree's content counts only for a program run from the build folder it was made in:
// the same program installed or packaged looks beside itself and nowhere in this tree.
bool in_build_tree(const std::string& program) {
    if (std::string(BR_BUILD_DIR).empty()) return false;
    std::error_code ec;
    // The program's own path has its links resolved; so must the folder it is compared with.
    const std::string build = std::filesystem::weakly_canonical(BR_BUILD_DIR, ec).string();
    return !ec && program.size() > build.size() && program.compare(0, build.size(), build) == 0 &&
           program[build.size()] == '/';
}

}  // namespace

std::string content_dir() {
    // The program does not move while it runs; its own path is read once.
    static const std::string self = executable_path();
    const char* source = in_build_tree(self) ? BR_SOURCE_CONTENT_DIR : "";
    DataSearch search{"content", "BR_CONTENT_DIR", "", "", source};
    if (const char* dir = std::getenv("BR_CONTENT_DIR")) search.env_value = dir;
    search.executable = self;
    const DataLocation found = find_data_dir(search);
    if (!found.found()) throw ContentError(not_found_message(search, found));
    return found.dir;
}

nlohmann::json load_content(const std::string& relative) {
    const std::string path = content_dir() + "/" + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw ContentError(path + ": cannot be read");
    std::ifstream in(path, std::ios::binary);
    // A file that exists but cannot be opened (no descriptors left, no permission) is reported
    // before its stream buffer is read: streaming from an unopened buffer is undefined.
    if (!in.is_open()) throw ContentError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw ContentError(path + ": cannot be read");
    std::string why;
    auto doc = parse_strict(text.str(), why);
    if (!doc) throw ContentError(path + ": " + why);
    return std::move(*doc);
}

}  // namespace br
