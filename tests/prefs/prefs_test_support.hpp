// Helpers for the preference store tests: a temporary directory, a recording log, a second raw
// connection to the store's file.
#pragma once

#include "../support/temp_dir.hpp"
#include "servers/prefs/store.hpp"

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace br::test {

class LogRecorder {
public:
    PrefStore::LogFn fn() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    std::size_t count_containing(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

// A connection of our own to a store's file: to look at what is really on disk, or to tamper.
class RawDb {
public:
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // SQLITE_OK or the error code.
    int exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The first column of the first row as text; "<none>" when there is no row, "<error>" on error.
    std::string text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "<error>";
        std::string out = "<none>";
        const int code = sqlite3_step(stmt);
        if (code == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(stmt, 0);
            out = value != nullptr ? reinterpret_cast<const char*>(value) : "<null>";
        } else if (code != SQLITE_DONE) {
            out = "<error>";
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Whether this process can create a file in `dir` (root can, whatever the permission bits say).
inline bool can_create_file_in(const std::string& dir) {
    const std::string probe = dir + "/probe";
    std::FILE* file = std::fopen(probe.c_str(), "w");
    if (file == nullptr) return false;
    std::fclose(file);
    std::remove(probe.c_str());
    return true;
}

}  // namespace br::test
