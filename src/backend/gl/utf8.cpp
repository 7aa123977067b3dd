// UTF-8 decoding that never fails: malformed bytes are skipped.
#include "backend/gl/utf8.hpp"

namespace br::render {

namespace {

// Length of the sequence a lead byte starts (0: not a lead byte), and its payload bits.
int sequence_length(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

bool well_formed(char32_t cp, int length) {
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length]) return false;  // overlong
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    return cp <= 0x10FFFF;
}

}  // namespace

std::vector<char32_t> decode_utf8(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const int length = sequence_length(static_cast<unsigned char>(text[i]), cp);
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        int k = 1;
        for (; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((byte & 0xC0) != 0x80) break;
            cp = (cp << 6) | (byte & 0x3F);
        }
        if (k < length) {  // a continuation byte is missing: resume at the byte that broke it
            i += static_cast<size_t>(k);
            continue;
        }
        if (well_formed(cp, length)) out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace br::render
