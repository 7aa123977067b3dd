// Folders and files that hold a player's progress are theirs alone: made 0700 and 0600.
#pragma once

#include <string>
#include <system_error>

namespace br::prefs {

// Creates `dir` and every missing folder above it with mode 0700 (as the XDG base directory rules
// ask); folders that exist are left as they are.
void create_private_directories(const std::string& dir, std::error_code& error);
// Creates `path` as an empty file of mode 0600 when nothing is there yet (never through a link);
// an existing file is left as it is. False with `error` set when it could not be made.
bool create_private_file(const std::string& path, std::error_code& error);

}  // namespace br::prefs
