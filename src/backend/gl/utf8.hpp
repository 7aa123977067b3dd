// UTF-8 decoding that never fails: malformed bytes are skipped.
#pragma once

#include <string>
#include <vector>

namespace br::render {

// Code points of `text`; invalid, truncated, overlong and surrogate sequences are dropped.
std::vector<char32_t> decode_utf8(const std::string& text);

}  // namespace br::render
