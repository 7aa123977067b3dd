// Making the data folder and the store's files private to the player.
#include "servers/prefs/private_files.hpp"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace br::prefs {

namespace fs = std::filesystem;

void create_private_directories(const std::string& dir, std::error_code& error) {
    error.clear();
    if (dir.empty()) return;
    const fs::path path(dir);
    if (fs::is_directory(path, error)) return;
    error.clear();
    // Parents are made first, so for a/b/c the order is a, a/b, then a/b/c. The test against
    // `path` ends the recursion at the root, which is its own parent.
    const fs::path parent = path.parent_path();
    if (!parent.empty() && parent != path) {
        create_private_directories(parent.string(), error);
        if (error) return;
    }
    // EEXIST is let through because another process may create the folder between the check above
    // and this call.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = std::error_code(errno, std::generic_category());
        return;
    }
    // EEXIST also comes back for a plain file of that name, so what is there now is checked again.
    if (!fs::is_directory(path, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
}

bool create_private_file(const std::string& path, std::error_code& error) {
    error.clear();
    // O_EXCL turns anything already at the path, even a dangling link, into EEXIST.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST) return true;
    error = std::error_code(errno, std::generic_category());
    return false;
}

}  // namespace br::prefs
