// How values and events are put into table rows and read back, and how they are shown as text.
#include "servers/prefs/encoding.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace br::prefs {

namespace {

// The kind column, kept apart from the variant's index so the file format never moves with code.
constexpr std::int64_t kKindInt = 1;
constexpr std::int64_t kKindFloat = 2;
constexpr std::int64_t kKindString = 3;

// Column positions in "SELECT key, kind, ival, fval, sval".
constexpr int kKindColumn = 1;
constexpr int kIntColumn = 2;
constexpr int kFloatColumn = 3;
constexpr int kStringColumn = 4;

std::int64_t float_bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float float_from_bits(std::int64_t stored) {
    const auto bits = static_cast<std::uint32_t>(stored);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

constexpr auto kIntMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());

bool fits_int(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

std::optional<Value> decode_int(const sqlite::Statement& row, std::string& why) {
    if (row.column_type(kIntColumn) != SQLITE_INTEGER) {
        why = "an integer without a whole-number value";
        return std::nullopt;
    }
    const std::int64_t value = row.column_int64(kIntColumn);
    if (!fits_int(value)) {
        why = fmt::format("integer {} does not fit in 32 bits", value);
        return std::nullopt;
    }
    return Value{static_cast<int>(value)};
}

std::optional<Value> decode_float(const sqlite::Statement& row, std::string& why) {
    const int type = row.column_type(kFloatColumn);
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
        const double value = row.column_double(kFloatColumn);
        if (std::abs(value) <= std::numeric_limits<float>::max() || std::isinf(value)) {
            return Value{static_cast<float>(value)};
        }
        why = fmt::format("float {} is out of range", value);
        return std::nullopt;
    }
    // SQLite cannot hold a NaN as a number, so a NaN is written as its bit pattern instead.
    if (type == SQLITE_NULL && row.column_type(kIntColumn) == SQLITE_INTEGER) {
        const float value = float_from_bits(row.column_int64(kIntColumn));
        if (std::isnan(value)) return Value{value};
    }
    why = "a float without a value";
    return std::nullopt;
}

std::optional<Value> decode_string(const sqlite::Statement& row, std::string& why) {
    if (row.column_type(kStringColumn) != SQLITE_TEXT) {
        why = "a string without a text value";
        return std::nullopt;
    }
    return Value{row.column_text(kStringColumn)};
}

}  // namespace

void bind_value(sqlite::Statement& upsert, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        upsert.bind_int64(2, kKindInt);
        upsert.bind_int64(3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        upsert.bind_int64(2, kKindFloat);
        if (std::isnan(*f)) {
            upsert.bind_int64(3, float_bits(*f));
        } else {
            // Every float is exactly a double, so it reads back bit for bit.
            upsert.bind_double(4, *f);
        }
    } else {
        upsert.bind_int64(2, kKindString);
        upsert.bind_text(5, std::get<std::string>(value));
    }
}

std::optional<Value> decode_value(const sqlite::Statement& row, std::string& why) {
    if (row.column_type(kKindColumn) != SQLITE_INTEGER) {
        why = "its kind is not a number";
        return std::nullopt;
    }
    switch (const std::int64_t kind = row.column_int64(kKindColumn)) {
        case kKindInt:
            return decode_int(row, why);
        case kKindFloat:
            return decode_float(row, why);
        case kKindString:
            return decode_string(row, why);
        default:
            why = fmt::format("unknown kind {}", kind);
            return std::nullopt;
    }
}

std::string encode_event_values(const EventValues& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) object[key] = value;
    // Keys come from game code; a stray byte that is not UTF-8 must not stop the commit.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool decode_event_values(const std::string& json, EventValues& out) {
    const auto object = nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) return false;
    out.clear();
    for (const auto& [key, value] : object.items()) {
        if (!value.is_number_integer()) return false;
        // Large unsigned numbers would wrap when read as signed ones.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > kIntMax) return false;
        const auto number = value.get<std::int64_t>();
        if (!fits_int(number)) return false;
        out.emplace_back(key, static_cast<int>(number));
    }
    return true;
}

std::string to_text(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return fmt::format("{}", *i);
    if (const float* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
    return std::get<std::string>(value);
}

std::string printable(const std::string& text, std::size_t most) {
    std::string out;
    for (const char c : text) {
        if (out.size() >= most) return out + "...";
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            out += fmt::format("\\x{:02x}", byte);
        }
    }
    return out;
}

std::string to_line(const Event& event) {
    std::string line = event.name;
    for (const auto& [key, value] : event.values) line += fmt::format("|{}={}", key, value);
    return line;
}

}  // namespace br::prefs
