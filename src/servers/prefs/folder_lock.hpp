// One owner per data folder: an advisory lock that every program touching the store takes first.
#pragma once

#include <string>

namespace br {

// A lock file in the data folder held with flock() for the life of the object. The kernel drops it
// when the process ends, however it ends, so a crash never leaves a folder locked. Child processes
// do not inherit it. In the browser build there is one page per store and the lock is a no-op.
class FolderLock {
public:
    enum class State {
        Held,         // this process owns the folder
        InUse,        // another process holds it
        Unavailable,  // no lock could be made (unwritable folder, no descriptors, a link, ...)
    };

    // Creates the folder when it is missing, then tries once without waiting.
    static FolderLock take(const std::string& dir);

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // Why the lock is not held, as part of a sentence ("" when held).
    const std::string& reason() const { return reason_; }
    // The lock file's path.
    const std::string& path() const { return path_; }

private:
    void release();

    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string path_, reason_;
};

// The lock file's name inside a data folder.
constexpr const char* kLockFileName = "prefs.lock";

}  // namespace br
