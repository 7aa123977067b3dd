// Reading prefs rows out of raw database pages: SQLite's record format, checked field by field.
#include "servers/prefs/row_carver.hpp"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace br::prefs {

namespace {

constexpr int kColumns = 5;  // key, kind, ival, fval, sval

struct Cursor {
    const unsigned char* at;
    const unsigned char* end;
};

// SQLite's big-endian varint of one to nine bytes.
std::optional<std::uint64_t> varint(Cursor& c) {
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (c.at >= c.end) return std::nullopt;
        const unsigned char byte = *c.at++;
        if (i == 8) return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
}

// Bytes a value of serial type `type` takes; nullopt for the reserved types 10 and 11.
std::optional<std::uint64_t> content_size(std::uint64_t type) {
    static constexpr std::uint64_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kSizes[type];
    if (type < 12) return std::nullopt;
    return (type - 12) / 2;
}

bool is_int(std::uint64_t t) {
    return (t >= 1 && t <= 6) || t == 8 || t == 9;
}
bool is_text(std::uint64_t t) {
    return t >= 13 && t % 2 == 1;
}

// The shape of a prefs row: a text key, an integer kind, then an integer, a number and a text
// where each may be NULL.
bool shaped_like_a_row(const std::uint64_t (&t)[kColumns]) {
    return is_text(t[0]) && is_int(t[1]) && (t[2] == 0 || is_int(t[2])) &&
           (t[3] == 0 || t[3] == 7 || is_int(t[3])) && (t[4] == 0 || is_text(t[4]));
}

std::int64_t read_int(const unsigned char* p, std::uint64_t type) {
    if (type == 8) return 0;
    if (type == 9) return 1;
    const std::uint64_t size = *content_size(type);
    std::uint64_t raw = 0;
    for (std::uint64_t i = 0; i < size; ++i) raw = (raw << 8) | p[i];
    const int shift = static_cast<int>(64 - 8 * size);
    return static_cast<std::int64_t>(raw << shift) >> shift;  // sign-extended
}

void bind(sqlite::Statement& insert, int index, const unsigned char* p, std::uint64_t type) {
    if (type == 0) {
        insert.bind_null(index);
    } else if (type == 7) {
        const std::uint64_t bits = static_cast<std::uint64_t>(read_int(p, 6));
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        insert.bind_double(index, value);
    } else if (is_int(type)) {
        insert.bind_int64(index, read_int(p, type));
    } else {
        insert.bind_text(index, std::string_view(reinterpret_cast<const char*>(p),
                                                 static_cast<std::size_t>(*content_size(type))));
    }
}

// A cell at `c`: payload size, rowid, then the record. Its length on success, 0 otherwise.
std::size_t carve_cell(Cursor c, sqlite::Database& into, sqlite::Statement& insert) {
    const unsigned char* start = c.at;
    const auto payload = varint(c);
    if (!payload || !varint(c) || *payload < 7 ||
        *payload > static_cast<std::uint64_t>(c.end - c.at))
        return 0;
    const unsigned char* record = c.at;
    const auto header = varint(c);
    if (!header || *header < 6 || *header > 40 || *header > *payload) return 0;
    std::uint64_t types[kColumns] = {};
    std::uint64_t body = 0;
    for (std::uint64_t& type : types) {
        const auto t = varint(c);
        const auto size = t ? content_size(*t) : std::nullopt;
        if (!size || *size > *payload - body) return 0;  // also keeps the sum from wrapping
        type = *t;
        body += *size;
    }
    if (c.at != record + *header || *header + body != *payload || !shaped_like_a_row(types))
        return 0;
    const unsigned char* value = record + *header;
    for (int i = 0; i < kColumns; ++i) {
        bind(insert, i + 1, value, types[i]);
        value += *content_size(types[i]);
    }
    into.run(insert);
    return static_cast<std::size_t>(record + *payload - start);
}

}  // namespace

int carve_rows(const std::string& file, sqlite::Database& into) {
    if (!into.exec("CREATE TABLE carved(key, kind, ival, fval, sval)").ok()) return 0;
    sqlite::Statement insert;
    if (!into.prepare("INSERT INTO carved VALUES(?1, ?2, ?3, ?4, ?5)", insert).ok()) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    int found = 0;
    // Cells never cross a page, but the page size itself may be what is damaged: the whole file
    // is one run of bytes to look through.
    const unsigned char* stop = bytes + file.size();
    for (const unsigned char* at = bytes; at + 8 < stop;) {
        const std::size_t length = carve_cell({at, stop}, into, insert);
        found += length > 0 ? 1 : 0;
        at += length > 0 ? length : 1;
    }
    return found;
}

}  // namespace br::prefs
