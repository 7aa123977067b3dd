// How values and events are put into table rows and read back, and how they are shown as text.
#pragma once

#include "servers/prefs/sqlite_db.hpp"
#include "servers/prefs/value.hpp"

#include <optional>
#include <string>

namespace br::prefs {

// Binds parameters 2..5 of an upsert (kind, ival, fval, sval).
void bind_value(sqlite::Statement& upsert, const Value& value);
// Reads columns 1..4 (kind, ival, fval, sval) of a row; a row that is not one we write gives
// nothing and `why` says what is wrong with it.
std::optional<Value> decode_value(const sqlite::Statement& row, std::string& why);

// The values of an event as a JSON object in insertion order, and back.
std::string encode_event_values(const EventValues& values);
bool decode_event_values(const std::string& json, EventValues& out);

// A value as text: whole numbers, the shortest text that reads back as the same float, the string.
std::string to_text(const Value& value);
// Stored text as a log line may show it: bytes outside printable ASCII as \xNN, at most `most`
// characters of it, then "...". A damaged file's keys can be anything, of any length.
std::string printable(const std::string& text, std::size_t most = 60);
// "NAME|KEY=VALUE|KEY=VALUE", the form the store lists events in.
std::string to_line(const Event& event);

}  // namespace br::prefs
