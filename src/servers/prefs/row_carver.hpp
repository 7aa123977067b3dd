// Rows of the prefs table read straight from a damaged file's bytes, where SQLite's own reading
// cannot reach them: a broken page header, interior page or schema entry.
#pragma once

#include "servers/prefs/sqlite_db.hpp"

#include <string>

namespace br::prefs {

// Finds every record in `file` (a database file's bytes) that has the shape of a prefs row (key
// text, kind integer, then an integer, a number and a text, each possibly NULL) and whose lengths
// agree with each other, and inserts it into the table `carved(key, kind, ival, fval, sval)` of
// `into`, which it creates. Records are looked for at every offset of every page, so a damaged
// page header or cell pointer loses only what the damage itself covered. Returns how many were
// found.
int carve_rows(const std::string& file, sqlite::Database& into);

}  // namespace br::prefs
