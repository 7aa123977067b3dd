// Link-proof writes and bounded reads of the files named on the command line.
#include "app/safe_file.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace br {

namespace {

namespace fs = std::filesystem;

// Writes and reads whole files through POSIX descriptors, and tells whether a path falls inside a
// folder. A write goes to a temporary file beside the target, which is given its mode, filled,
// flushed, closed and only then renamed, so a failure at any of these steps leaves the old target
// as it was. A read opens first and checks the opened descriptor, so the file that is checked is
// the one that is read.
std::string errno_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // `write` may take only part of the bytes, so the loop goes on from `done`. A signal is
        // retried; a result of 0 counts as failure, as it could otherwise repeat forever.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is an entry in the folder, which needs its own flush to survive a power cut. Failure
// is ignored because the new file is already in place.
void sync_folder(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t file_mode_for_umask() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644, in place of the 0600 that `mkostemp` uses.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool replace_file(const std::string& target, const std::string& bytes, std::string& why) {
    struct stat st {};
    // `lstat` looks at a link itself instead of what it points to. A target that does not exist
    // yet passes.
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        why = "it is not a regular file (a link, a device, a FIFO or a folder is never written)";
        return false;
    }
    const fs::path dir = fs::path(target).parent_path();
    // Kept in the target's folder because `rename` cannot cross file systems. `mkostemp` replaces
    // the X's inside `temp`, so later uses name the real file.
    std::string temp =
        (dir / fmt::format(".{}.XXXXXX", fs::path(target).filename().string())).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        why = errno_text(errno);
        return false;
    }
    bool ok = ::fchmod(fd, file_mode_for_umask()) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
    // Saved now, as `close` and `unlink` may overwrite `errno`.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        why = errno_text(error);
        return false;
    }
    sync_folder(dir);
    return true;
}

bool read_regular_file(const std::string& path, std::size_t cap, std::string& out,
                       std::string& why) {
    // Without `O_NONBLOCK`, opening a FIFO that has no writer would wait before `fstat` could
    // refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno_text(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        ok = false;
    } else if (ok && static_cast<std::size_t>(st.st_size) > cap) {
        why = fmt::format("it is larger than {} bytes", cap);
        ok = false;
    }
    out.clear();
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = errno_text(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (out.size() + static_cast<std::size_t>(n) > cap) {  // it grew while read
            why = fmt::format("it is larger than {} bytes", cap);
            ok = false;
        } else {
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

bool lies_inside(const std::string& file, const std::string& dir) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::absolute(dir, error), error);
    if (error) return false;
    // Only the parent is resolved, as the file itself may not exist yet.
    const fs::path parent =
        fs::weakly_canonical(fs::absolute(fs::path(file), error).parent_path(), error);
    if (error) return false;
    std::string inner = folder.string(), where = parent.string();
    while (inner.size() > 1 && inner.back() == '/') inner.pop_back();
    while (where.size() > 1 && where.back() == '/') where.pop_back();
    // The added slash keeps "/database" from counting as inside "/data". The root already ends in
    // one.
    return where == inner || where.rfind(inner == "/" ? inner : inner + "/", 0) == 0;
}

}  // namespace br
