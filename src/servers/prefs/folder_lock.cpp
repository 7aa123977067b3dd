// The data folder's lock file: flock() on a descriptor that no link can redirect.
#include "servers/prefs/folder_lock.hpp"

#include "servers/prefs/private_files.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace br {

namespace {

#if !defined(__EMSCRIPTEN__)
std::string errno_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// The owner writes its process id into the file; it only makes the refusal more helpful.
std::string owner_of(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return "another process";
    std::string pid(text, static_cast<std::size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
        return "another process";
    return "process " + pid;
}

void write_owner(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t ignored = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}
#endif

}  // namespace

FolderLock FolderLock::take(const std::string& dir) {
    FolderLock lock;
    lock.path_ = (std::filesystem::path(dir) / kLockFileName).string();
#if defined(__EMSCRIPTEN__)
    lock.state_ = State::Held;
    return lock;
#else
    std::error_code error;
    prefs::create_private_directories(dir, error);
    if (error) {
        lock.reason_ = fmt::format("the folder {} cannot be created: {}", dir, error.message());
        return lock;
    }
    // No O_CREAT through a planted link, no hang on a planted FIFO, and never inherited.
    constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(lock.path_.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    bool writable = fd >= 0;
    // A read-only folder that already holds the lock file can still be locked for reading.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(lock.path_.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        lock.reason_ = fmt::format("{} cannot be opened: {}", lock.path_, errno_text(errno));
        return lock;
    }
    lock.fd_ = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        lock.reason_ = fmt::format("{} is not a regular file", lock.path_);
        lock.release();
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            lock.state_ = State::InUse;
            lock.reason_ = fmt::format("the data folder {} is in use by {}", dir, owner_of(fd));
        } else {
            lock.reason_ = fmt::format("{} cannot be locked: {}", lock.path_, errno_text(why));
        }
        lock.release();
        return lock;
    }
    if (writable) write_owner(fd);
    lock.state_ = State::Held;
    return lock;
#endif
}

FolderLock::~FolderLock() {
    release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(other.fd_),
      state_(other.state_),
      path_(std::move(other.path_)),
      reason_(std::move(other.reason_)) {
    other.fd_ = -1;
    other.state_ = State::Unavailable;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        state_ = other.state_;
        path_ = std::move(other.path_);
        reason_ = std::move(other.reason_);
        other.fd_ = -1;
        other.state_ = State::Unavailable;
    }
    return *this;
}

void FolderLock::release() {
#if !defined(__EMSCRIPTEN__)
    // Closing the descriptor drops the lock; the file stays, so no second owner can race a new one.
    if (fd_ >= 0) ::close(fd_);
#endif
    fd_ = -1;
}

}  // namespace br
