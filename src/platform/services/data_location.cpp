// Finding the shipped data folders of an installed, moved or developer build.
#include "platform/services/data_location.hpp"

#include <filesystem>
#include <system_error>

namespace br {

namespace fs = std::filesystem;

namespace {

bool is_folder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

DataLocation find_data_dir(const DataSearch& search) {
    DataLocation location;
    if (!search.env_value.empty()) {
        // An override that points nowhere is a mistake to report, not a reason to quietly play
        // with some other copy of the files.
        if (is_folder(search.env_value)) {
            location.dir = search.env_value;
        } else {
            location.tried.push_back(search.env_value + " (from " + search.env_name +
                                     ", not a folder)");
        }
        return location;
    }
    location.tried.push_back(search.env_name + " (not set)");
    std::vector<std::string> places;
    if (!search.executable.empty()) {
        const fs::path bin = fs::path(search.executable).parent_path();
        places.push_back(
            (bin / ".." / "share" / "bottle-range" / search.folder).lexically_normal().string());
    }
    if (!search.source_folder.empty()) places.push_back(search.source_folder);
    for (const std::string& place : places) {
        if (is_folder(place)) {
            location.dir = place;
            return location;
        }
        location.tried.push_back(place);
    }
    return location;
}

std::string not_found_message(const DataSearch& search, const DataLocation& location) {
    std::string text = "the " + search.folder + " folder was not found; looked in:";
    for (const std::string& place : location.tried) text += "\n  " + place;
    return text;
}

std::string executable_path() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
#endif
    return "";
}

}  // namespace br
