// The store's folder and files: private when made, and made again when they go away mid-run.
#include "prefs_test_support.hpp"
#include "servers/prefs/folder_lock.hpp"
#include "servers/prefs/store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace br {
namespace {

namespace fs = std::filesystem;
using test::LogRecorder;
using test::RawDb;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

unsigned mode_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// Others on the machine must not read a player's progress (XDG asks 0700 for the folders it
// makes); folders that were there already are the player's business and stay as they are.
TEST(StoreFiles, FoldersAreMadePrivateAndFilesTooButExistingFoldersAreLeftAlone) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string data = dir.file("share/bottle-range");
    const FolderLock lock = FolderLock::take(data);
    ASSERT_TRUE(lock.held()) << lock.reason();
    auto store = PrefStore::open(data + "/prefs.db", nullptr);
    store->set_int("Tcoins", 5);
    store->commit();

    EXPECT_EQ(mode_of(dir.path()), 0755u) << "an existing folder was changed";
    EXPECT_EQ(mode_of(dir.file("share")), 0700u);
    EXPECT_EQ(mode_of(data), 0700u);
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.lock"})
        EXPECT_EQ(mode_of(data + "/" + file), 0600u) << file;

    // An existing store keeps the mode it has.
    store.reset();
    ASSERT_EQ(::chmod((data + "/prefs.db").c_str(), 0640), 0);
    PrefStore::open(data + "/prefs.db", nullptr)->set_int("Tcoins", 6);
    EXPECT_EQ(mode_of(data + "/prefs.db"), 0640u);
}

class FolderGone : public ::testing::Test {
protected:
    void SetUp() override {
        store->set_int("Tcoins", 1050);
        store->set_float("time_remain", 3.5f);
        store->append_event("1 LevelStart", {{"level", 1}});
        store->commit();
    }

    TempDir dir;
    std::string data = dir.file("data");
    std::string path = data + "/prefs.db";
    LogRecorder log;
    std::unique_ptr<PrefStore> store = PrefStore::open(path, log.fn());
};

// Deleting the data folder while the game runs loses nothing: before its next commit the store
// sees the file gone, makes folder and file again from what it holds, and says so.
TEST_F(FolderGone, TheStoreIsMadeAgainFromMemoryAtTheNextCommit) {
    int reclaimed = 0;
    store->set_reclaim_folder([&reclaimed] { return ++reclaimed > 0; });
    fs::remove_all(data);
    store->set_int("level_complete", 1);
    store->commit();

    EXPECT_EQ(reclaimed, 1);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(store->saving_fails());
    EXPECT_EQ(mode_of(data), 0700u);
    RawDb raw(path);
    EXPECT_EQ(raw.text("SELECT ival FROM prefs WHERE key = 'Tcoins'"), "1050");
    EXPECT_EQ(raw.text("SELECT ival FROM prefs WHERE key = 'level_complete'"), "1");
    EXPECT_EQ(raw.text("SELECT fval FROM prefs WHERE key = 'time_remain'"), "3.5");
    EXPECT_THAT(store->events(), ElementsAre("1 LevelStart|level=1"));
    EXPECT_EQ(log.count_containing("went away while the game ran; made it again"), 1u);
    EXPECT_EQ(store->take_notice(), "The save folder was removed; your progress was saved again");

    store->set_int("Tcoins", 1100);  // and it goes on saving into the new file
    store->commit();
    EXPECT_EQ(raw.text("SELECT ival FROM prefs WHERE key = 'Tcoins'"), "1100");
    EXPECT_EQ(reclaimed, 1);
}

// A store moved elsewhere (a backup, a clean-up) is left as it went: the run's values go into a
// new file at the store's path, not through the old handle into the moved one.
TEST_F(FolderGone, AStoreMovedAwayIsLeftAsItWentAndMadeAgain) {
    fs::rename(path, dir.file("moved.db"));
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    store->set_int("level_complete", 2);
    store->commit();
    EXPECT_EQ(RawDb(path).text("SELECT ival FROM prefs WHERE key = 'level_complete'"), "2");
    EXPECT_EQ(RawDb(path).text("SELECT ival FROM prefs WHERE key = 'Tcoins'"), "1050");
    EXPECT_EQ(RawDb(dir.file("moved.db")).text("SELECT count(*) FROM prefs"), "2");
    EXPECT_EQ(log.count_containing("made it again"), 1u);
}

// When another game has taken the folder in the meantime, this one must not write there.
TEST_F(FolderGone, WithoutTheFolderTheRunPlaysFromMemoryAndSaysSo) {
    store->set_reclaim_folder([] { return false; });
    fs::remove_all(data);
    store->set_int("level_complete", 1);
    store->commit();

    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(store->saving_fails());
    EXPECT_EQ(store->unsaved_count(), 1u);
    EXPECT_EQ(store->get_int("Tcoins"), 1050);
    EXPECT_THAT(store->events(), ElementsAre("1 LevelStart|level=1"));
    EXPECT_EQ(log.count_containing("cannot be made again (another game owns the folder now)"), 1u);
}

}  // namespace
}  // namespace br
