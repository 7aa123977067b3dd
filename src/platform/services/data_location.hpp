// Where the game's shipped data folders live: given by the environment, beside the installed
// program, or in the source tree of a developer build — and every place that was tried.
#pragma once

#include <string>
#include <vector>

namespace br {

// What a search is told. Empty fields are places that do not exist on this build or machine.
struct DataSearch {
    std::string folder;         // the folder's name under share/bottle-range, e.g. "content"
    std::string env_name;       // the variable that overrides the search, e.g. "BR_CONTENT_DIR"
    std::string env_value;      // its value; empty when unset
    std::string executable;     // this program's own path; empty where it cannot be known
    std::string source_folder;  // the folder in the source tree this program was built from
};

struct DataLocation {
    std::string dir;                 // the folder found; empty when none was
    std::vector<std::string> tried;  // every place looked at, in order, with why it was refused
    bool found() const { return !dir.empty(); }
};

// Tries, in order: the override (used as given, never passed over when it is wrong), then
// <exe dir>/../share/bottle-range/<folder>, then the source folder. Only folders count.
DataLocation find_data_dir(const DataSearch& search);

// A message for a search that found nothing, naming every place it looked.
std::string not_found_message(const DataSearch& search, const DataLocation& location);

// This program's own path, from /proc/self/exe; empty where the system does not say.
std::string executable_path();

}  // namespace br
