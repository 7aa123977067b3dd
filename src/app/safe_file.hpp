// Files the game program reads and writes on a player's say-so: never through a planted link,
// never a FIFO or device, never half-written.
#pragma once

#include <cstddef>
#include <string>

namespace br {

// Replaces `target` with `bytes`: a fresh file made with O_EXCL beside it, written, flushed to
// disk and renamed over it. A target that exists and is not a regular file (a link, a device, a
// FIFO, a folder) is refused. False with `why` set; nothing is left behind then.
bool replace_file(const std::string& target, const std::string& bytes, std::string& why);

// Reads a regular file of at most `cap` bytes (a FIFO or a device is refused without waiting).
bool read_regular_file(const std::string& path, std::size_t cap, std::string& out,
                       std::string& why);

// Whether `file` would be created in `dir` or in a folder below it (links resolved).
bool lies_inside(const std::string& file, const std::string& dir);

}  // namespace br
