// Opening the preference store over a damaged file, or where nothing can be written.
#include "../support/permissions.hpp"
#include "prefs_test_support.hpp"
#include "servers/prefs/store.hpp"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>

namespace br {
namespace {

using test::LogRecorder;
using test::RawDb;
using test::TempDir;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The first open, with in and out, keeps what an existing file holds but fails if there is none;
// the second then creates it. Only the bytes from `at` on are replaced and the rest of the file
// stays, which is what lets a caller damage part of a store.
void write_bytes(const std::string& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(path, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The seed is fixed, so each run damages files with the same bytes, and a shorter result is the
// beginning of a longer one.
std::string random_bytes(std::size_t size) {
    std::mt19937 rng(42);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Folders in `dir` that a damaged "prefs.db" was moved into.
std::vector<std::string> moved_aside(const TempDir& dir) {
    // regex_match needs the whole name to fit: "prefs.db.damaged-20261224-101010" and the same
    // with "-2" count, while a staging folder that still ends in ".moving" does not.
    static const std::regex aside(R"(prefs\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::string> out;
    for (const auto& name : dir.names()) {
        if (std::regex_match(name, aside) && std::filesystem::is_directory(dir.file(name)))
            out.push_back(name);
    }
    return out;
}

// One way to end up with a bad file. `apply` starts from an empty folder, so it has to make the
// file at `path` as well as damage it.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
    bool some_rows_read;  // whether any stored row still reads after it
};

// Stores about 180000 bytes of values, so the file spans many pages and partial damage leaves rows
// to find. Nothing calls commit() here: callers count on the rows being in the file once the store
// is destroyed at the return.
void fill_store(const std::string& path) {
    auto store = PrefStore::open(path, nullptr);
    for (int i = 0; i < 200; ++i)
        store->set_string("key" + std::to_string(i), std::string(900, 'v'));
}

const Damage kDamages[] = {
    {"RandomBytes", [](const std::string& path) { write_bytes(path, random_bytes(20000)); }, false},
    {"GarbagePagesBehindAGoodHeader",
     [](const std::string& path) {
         fill_store(path);
         // Overwrites bytes 8192 to 38191. The database header at the start and the pages behind
         // the damage stay as they were, so some rows still read.
         write_bytes(path, random_bytes(30000), 8192);
     },
     true},
    {"ADatabaseThatIsNotOurs",
     [](const std::string& path) {
         // SQLite finds nothing wrong with this file. Only the columns of its prefs table differ
         // from the store's, so it takes more than an integrity check to turn it down.
         RawDb(path).exec(
             "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00')");
     },
     false},
};

// GoogleTest finds this by its argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsMovedAsideAndWhatStillReadsGoesIntoAFreshStore) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    GetParam().apply(path);
    // Taken after the damage and before the open, so the comparison below shows that the move did
    // not alter a byte.
    const std::string damaged_bytes = read_bytes(path);

    LogRecorder log;
    auto store = PrefStore::open(path, log.fn());
    ASSERT_TRUE(store->persistent());
    const auto aside = moved_aside(dir);
    // Has to be an ASSERT: the lines below index aside[0], which does not exist if nothing was
    // moved.
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_TRUE(read_bytes(dir.file(aside[0] + "/prefs.db")) == damaged_bytes)
        << "the bad file changed";
    ASSERT_EQ(log.count_containing("was damaged"), 1u);
    EXPECT_EQ(log.count_containing(dir.file(aside[0])), 1u);
    const std::string notice = store->take_notice();
    if (GetParam().some_rows_read) {
        EXPECT_THAT(store->entries(), Not(IsEmpty()));
        // How many rows survive depends on where the damage fell, so no count is expected. Each
        // row that was kept must be whole, though, not cut or mixed with garbage.
        for (const auto& entry : store->entries()) EXPECT_EQ(entry.value, std::string(900, 'v'));
        EXPECT_EQ(notice, "Your progress was repaired");
    } else {
        EXPECT_THAT(store->entries(), IsEmpty());
        EXPECT_EQ(notice,
                  "Your progress could not be read and was set aside in " + dir.file(aside[0]));
    }
    EXPECT_EQ(store->take_notice(), "") << "the player is told once";

    // Counted before "coins" is added. Finding kept + 1 entries after the reopen proves that the
    // rescued rows were written to the new file and were not just held in memory.
    const std::size_t kept = store->entries().size();
    store->set_int("coins", 3);
    store.reset();
    auto reopened = PrefStore::open(path, log.fn());
    EXPECT_EQ(reopened->get_int("coins"), 3);
    EXPECT_EQ(reopened->entries().size(), kept + 1);
    // Both opens write to the same recorder, so a count that is still 1 means the second open
    // found a sound file.
    EXPECT_EQ(log.count_containing("was damaged"), 1u);
}

INSTANTIATE_TEST_SUITE_P(PrefStore, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PrefStoreRecovery, ADamagedFileAndItsLogAreMovedAsideAsFound) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    fill_store(path);
    {
        // A crash leaves the newest frame in the write-ahead log only: copy the pair while open.
        RawDb raw(path);
        // Without this SQLite could fold the log into the main file at a commit, and the new row
        // would no longer be in the log alone.
        raw.exec("PRAGMA wal_autocheckpoint=0");
        raw.exec("INSERT INTO prefs(key, kind, ival) VALUES ('latest', 1, 42)");
        // SQLite folds in and deletes the log when the last connection closes, so both copies must
        // be made before this block ends.
        std::filesystem::copy_file(path, dir.file("crashed.db"));
        std::filesystem::copy_file(path + "-wal", dir.file("crashed.db-wal"));
    }
    // The pair takes the store's own names because SQLite looks for a log at the database's path
    // plus "-wal". Under another name the row 'latest' would be missed.
    std::filesystem::rename(dir.file("crashed.db"), path);
    std::filesystem::rename(dir.file("crashed.db-wal"), path + "-wal");
    write_bytes(path, random_bytes(30000), 20000);  // and the disk damaged the file's pages
    const std::string damaged_bytes = read_bytes(path);
    const std::string log_bytes = read_bytes(path + "-wal");

    auto store = PrefStore::open(path, nullptr);
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->get_int("latest"), 42) << "the newest frame, in the log, reads: it is kept";
    const auto aside = moved_aside(dir);
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_TRUE(read_bytes(dir.file(aside[0] + "/prefs.db")) == damaged_bytes)
        << "the bad file changed";
    EXPECT_TRUE(read_bytes(dir.file(aside[0] + "/prefs.db-wal")) == log_bytes)
        << "the log was not kept";
}

// A kill between the renames of a move leaves some files in the staging folder: the next open
// puts them back first, so the file and its log end up moved together, in one dated folder.
TEST(PrefStoreRecovery, AMoveInterruptedByAKillIsCompletedWhole) {
    struct Case {
        const char* name;
        std::vector<const char*> staged;  // what had been moved when the kill came
    };
    // Each case adds one more file in the order of the move: log, index, then the store itself. In
    // the first one the staging folder exists but is empty.
    const Case cases[] = {
        {"before anything moved", {}},
        {"after the log moved", {"prefs.db-wal"}},
        {"after the log and its index moved", {"prefs.db-wal", "prefs.db-shm"}},
        {"after everything moved", {"prefs.db-wal", "prefs.db-shm", "prefs.db"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        // Neither file is a database, so the store must be moved aside. The lengths differ, so the
        // comparisons below would also notice the two files being swapped.
        const std::string store_bytes = random_bytes(9000), log_bytes = random_bytes(5000);
        write_bytes(path, store_bytes);
        write_bytes(path + "-wal", log_bytes);
        write_bytes(path + "-shm", "index");
        const std::string staging = dir.file("prefs.db.damaged-20261224-101010.moving");
        std::filesystem::create_directory(staging);
        for (const char* name : c.staged)
            std::filesystem::rename(dir.file(name), staging + "/" + name);

        auto store = PrefStore::open(path, nullptr);
        EXPECT_TRUE(store->persistent()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(staging)) << c.name;
        const auto aside = moved_aside(dir);
        // A second dated folder would mean that the interrupted move and the new one had split the
        // store from its log.
        ASSERT_THAT(aside, SizeIs(1)) << c.name;
        EXPECT_TRUE(read_bytes(dir.file(aside[0] + "/prefs.db")) == store_bytes) << c.name;
        EXPECT_TRUE(read_bytes(dir.file(aside[0] + "/prefs.db-wal")) == log_bytes) << c.name;
        // The log's index is SQLite's to rewrite; it only has to travel with the log.
        EXPECT_TRUE(std::filesystem::exists(dir.file(aside[0] + "/prefs.db-shm"))) << c.name;
    }
}

// Things in the store's place that are not a damaged store: the run plays from memory, says why,
// and leaves them exactly as they were.
TEST(PrefStoreRecovery, WhatIsNotARegularFileIsLeftAloneAndPlayedFromMemory) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a link to a FIFO",
         [](const std::string& path) {
             ::mkfifo((path + ".fifo").c_str(), 0600);
             std::filesystem::create_symlink(path + ".fifo", path);
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        c.make(path);
        // symlink_status looks at the link itself and not at its target, so the check below also
        // notices a link that was replaced by something else.
        const auto before = std::filesystem::symlink_status(path).type();
        LogRecorder log;
        auto store = PrefStore::open(path, log.fn());  // a FIFO opened for reading would hang here
        EXPECT_FALSE(store->persistent()) << c.name;
        EXPECT_EQ(log.count_containing("not a regular file"), 1u) << c.name;
        EXPECT_EQ(log.count_containing("kept in memory"), 1u) << c.name;
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << c.name;
        EXPECT_THAT(moved_aside(dir), SizeIs(0)) << c.name;
        store->set_int("coins", 1);
        store->commit();
        EXPECT_TRUE(store->saving_fails()) << c.name;
        EXPECT_EQ(store->unsaved_count(), 1u) << c.name;
    }
}

TEST(PrefStoreRecovery, DamagedFilesNeverOverwriteEachOther) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    for (int i = 0; i < 3; ++i) {  // within the same second, so the names need their -N
        // From the second round on, the path holds the fresh store made by the round before.
        // Writing over its first 4001 or 4002 bytes, header included, damages that one in turn.
        write_bytes(path, random_bytes(4000 + i));
        EXPECT_TRUE(PrefStore::open(path, nullptr)->persistent());
    }
    EXPECT_THAT(moved_aside(dir), SizeIs(3));
}

TEST(PrefStoreRecovery, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    // Writing no bytes still creates the file, with length zero, which SQLite takes for a new,
    // empty database.
    write_bytes(path, "");
    LogRecorder log;
    auto store = PrefStore::open(path, log.fn());
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_THAT(moved_aside(dir), SizeIs(0));
}

// A place the store cannot write. `make` prepares it and says whether it binds this user (root
// writes through permission bits).
struct Unwritable {
    const char* name;
    const char* relative_path;
    // If true, the test saves coins = 7 there before `make` runs, and expects to read it back
    // although nothing can be written.
    bool has_saved_values;
    std::function<bool(const TempDir&, const std::string& path)> make;
};

const Unwritable kUnwritable[] = {
    {"ParentIsAFile", "blocker/prefs.db", false,
     [](const TempDir& dir, const std::string&) {
         // A path below a regular file cannot be created by any user, root included, so this case
         // is never skipped.
         write_bytes(dir.file("blocker"), "not a directory");
         return true;
     }},
    {"ReadOnlyDirectory", "ro/prefs.db", true,
     [](const TempDir& dir, const std::string&) {
         ::chmod(dir.file("ro").c_str(), 0555);
         return !test::can_create_file_in(dir.file("ro"));
     }},
    {"ReadOnlyFile", "prefs.db", true,
     [](const TempDir&, const std::string& path) {
         ::chmod(path.c_str(), 0444);
         // Mode "r+" asks for write access without creating or emptying the file, so the probe
         // leaves the saved values alone.
         std::FILE* file = std::fopen(path.c_str(), "r+");
         if (file != nullptr) std::fclose(file);
         return file == nullptr;
     }},
};

void PrintTo(const Unwritable& place, std::ostream* out) {
    *out << place.name;
}

class UnwritablePlace : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritablePlace, FallsBackToMemoryAndLeavesTheFileAlone) {
    TempDir dir;
    const Unwritable& place = GetParam();
    const std::string path = dir.file(place.relative_path);
    // The temporary store is destroyed at the end of this statement, so the 7 is on disk before
    // `make` takes the write permission away.
    if (place.has_saved_values) PrefStore::open(path, nullptr)->set_int("coins", 7);
    const test::PermissionBitsBind as_bits_say;
    if (!place.make(dir, path)) GTEST_SKIP() << "this user can write there anyway";

    LogRecorder log;
    auto store = PrefStore::open(path, log.fn());
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->saving_fails());
    ASSERT_THAT(log.lines, SizeIs(1));
    EXPECT_THAT(log.lines[0], HasSubstr(path));
    EXPECT_THAT(log.lines[0], HasSubstr("in memory"));
    EXPECT_EQ(store->get_int("coins"), place.has_saved_values ? 7 : 0) << "saved values not read";

    store->set_int("coins", 8);
    store->commit();
    // commit() clears the dirty count even when nothing reaches the disk; the value is then
    // counted by unsaved_count() instead.
    EXPECT_EQ(store->dirty_count(), 0u);
    EXPECT_EQ(store->get_int("coins"), 8);
    EXPECT_EQ(store->unsaved_count(), 1u);
    store.reset();
    // Still the one line from the open: neither the failed commit nor the closing of the store
    // logs again.
    EXPECT_THAT(log.lines, SizeIs(1));
    EXPECT_THAT(moved_aside(dir), SizeIs(0));
    // Permissions are given back first, since SQLite may need to create its side files next to the
    // store to read it. The 7 shows that the later 8 stayed in memory.
    if (place.has_saved_values) {
        ::chmod(std::filesystem::path(path).parent_path().c_str(), 0700);
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(RawDb(path).text("SELECT ival FROM prefs WHERE key = 'coins'"), "7");
    }
}

INSTANTIATE_TEST_SUITE_P(PrefStore, UnwritablePlace, ::testing::ValuesIn(kUnwritable),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PrefStoreDataDir, FollowsXdgThenHome) {
    struct Case {
        const char* xdg_data_home;  // null: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/data/bottle-range"},
        {nullptr, "/home/ann/.local/share/bottle-range"},
        {"", "/home/ann/.local/share/bottle-range"},
        {"relative/dir", "/home/ann/.local/share/bottle-range"},  // XDG: ignore relative paths
    };
    // Remembered apart from the value because a variable that is unset and one that is empty both
    // give "" below, and a std::string must not be built from a null pointer.
    const bool had_xdg = std::getenv("XDG_DATA_HOME") != nullptr;
    const std::string saved_xdg = had_xdg ? std::getenv("XDG_DATA_HOME") : "";
    const std::string saved_home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", "/home/ann", 1);
    for (const Case& c : cases) {
        if (c.xdg_data_home != nullptr) {
            setenv("XDG_DATA_HOME", c.xdg_data_home, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        // An EXPECT lets the loop go on to the restoring code below. An ASSERT would return here
        // and leave the changed environment to later tests in this process.
        EXPECT_EQ(default_data_dir(), c.expected) << (c.xdg_data_home ? c.xdg_data_home : "unset");
    }
    setenv("HOME", saved_home.c_str(), 1);
    if (had_xdg) {
        setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace br
