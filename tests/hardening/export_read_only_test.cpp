// Export reads the store and nothing else: no log or index is left beside it, the file is not
// written, and what it writes is what import takes back (the table of saved keys decides).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include <filesystem>
#include <sstream>

#include "app/progress_cli.hpp"
#include "servers/prefs/folder_lock.hpp"
#include "servers/prefs/store.hpp"
#include "support.hpp"

namespace br {
namespace {

using hardening::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExportReadOnly, LeavesTheFolderAsItFoundItWithOrWithoutALog) {
    for (const bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "a log left by a crash" : "a store closed cleanly");
        TempDir dir;
        const std::string data = dir.file("data");
        const std::string path = store_path_in(data);
        {
            auto store = PrefStore::open(path, nullptr);
            store->set_int("Tcoins", 1250);
            store->set_int("level_complete", 70);  // damage: not a value the game writes
            store->set_int("a key of a newer game", 1);
        }
        if (crashed) {
            // The pair as a killed game leaves it: the newest frame in the log only.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "UPDATE prefs SET ival = 1300 WHERE key = 'Tcoins'", nullptr, nullptr,
                         nullptr);
            fs::copy_file(path, dir.file("kept.db"));
            fs::copy_file(path + "-wal", dir.file("kept.db-wal"));
            sqlite3_close(db);
            fs::rename(dir.file("kept.db"), path);
            fs::rename(dir.file("kept.db-wal"), path + "-wal");
            fs::remove(path + "-shm");
        }
        FolderLock::take(data);  // the lock file a game would have left
        const auto before = names_in(data);
        const std::string bytes = hardening::read_text(path);

        std::ostringstream out, err;
        ASSERT_EQ(export_progress(data, dir.file("out.json"), out, err), 0) << err.str();
        EXPECT_EQ(names_in(data), before);
        EXPECT_TRUE(hardening::read_text(path) == bytes) << "export wrote to the store";
        const std::string doc = hardening::read_text(dir.file("out.json"));
        EXPECT_THAT(doc, HasSubstr(crashed ? "1300" : "1250"));
        EXPECT_THAT(doc, Not(HasSubstr("level_complete")));
        EXPECT_THAT(err.str(), HasSubstr("left out key \"level_complete\": it must be 0..20"));
        EXPECT_THAT(err.str(), HasSubstr("left out key \"a key of a newer game\""));

        // What export wrote, import takes.
        std::ostringstream in_out, in_err;
        EXPECT_EQ(import_progress(dir.file("other"), dir.file("out.json"), in_out, in_err), 0)
            << in_err.str();
    }
}

}  // namespace
}  // namespace br
