// Outside text quoted in a message: a name or value from a file or a command line may be any
// size, and a message that repeats ten megabytes of it helps nobody.
#pragma once

#include <cstddef>
#include <string>

namespace br {

// The most bytes of outside text a message repeats.
constexpr std::size_t kMessageEcho = 200;

// `text` as a message may show it: whole when short, else its first `limit` bytes (never half
// a UTF-8 character) and how long it was.
inline std::string echo_text(const std::string& text, std::size_t limit = kMessageEcho) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace br
