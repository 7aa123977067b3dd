// The preference store writes a frame's changes in one transaction, and only when there are any.
#include "prefs_test_support.hpp"
#include "servers/prefs/store.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace br {
namespace {

using test::LogRecorder;
using test::RawDb;
using test::TempDir;

class PrefStoreCommit : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("prefs.db");
    LogRecorder log;
    std::unique_ptr<PrefStore> store = PrefStore::open(path, log.fn());
    RawDb raw{path};  // a second connection: what is really in the file
};

TEST_F(PrefStoreCommit, AFrameIsOneTransactionAndAFailedOneStaysDirty) {
    // A trigger that refuses one key makes the commit fail in the middle of the frame.
    ASSERT_EQ(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison'"
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
    store->set_int("a", 1);  // written before the refused key
    store->set_int("poison", 2);
    store->set_int("z", 3);
    store->append_event("shot", {{"n", 1}});
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs"), "0") << "written before commit()";

    store->commit();
    store->commit();  // failing again is not logged again
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs"), "0") << "part of a frame was kept";
    EXPECT_EQ(raw.text("SELECT count(*) FROM events"), "0");
    EXPECT_EQ(store->dirty_count(), 4u);
    EXPECT_EQ(store->get_int("a"), 1);
    EXPECT_EQ(log.count_containing("could not save"), 1u);
    EXPECT_TRUE(store->saving_fails());
    EXPECT_EQ(store->unsaved_count(), 4u);

    ASSERT_EQ(raw.exec("DROP TRIGGER refuse"), SQLITE_OK);
    store->commit();
    EXPECT_EQ(store->dirty_count(), 0u);
    EXPECT_FALSE(store->saving_fails());
    EXPECT_EQ(store->unsaved_count(), 0u);
    EXPECT_EQ(raw.text("SELECT group_concat(key) FROM (SELECT key FROM prefs ORDER BY key)"),
              "a,poison,z");
    EXPECT_EQ(raw.text("SELECT count(*) FROM events"), "1");
    EXPECT_EQ(log.count_containing("works again"), 1u);
}

TEST_F(PrefStoreCommit, NothingDirtyMeansTheFileIsNotTouched) {
    store->set_int("a", 1);
    store->commit();
    store->set_int("a", 1);                             // the value it already holds
    ASSERT_EQ(raw.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another writer holds the write lock

    store->commit();  // a commit that wrote anything would need the lock and fail
    EXPECT_TRUE(log.lines.empty());

    store->set_int("a", 2);
    store->commit();
    EXPECT_EQ(log.count_containing("could not save"), 1u) << "the lock was not in the way";
    EXPECT_EQ(store->dirty_count(), 1u);
    ASSERT_EQ(raw.exec("ROLLBACK"), SQLITE_OK);
    store->commit();
    EXPECT_EQ(store->dirty_count(), 0u);
    EXPECT_EQ(raw.text("SELECT ival FROM prefs WHERE key = 'a'"), "2");
}

// The browser copies the file to its storage when the commit count moves: it must move for every
// commit that reached the file, and for nothing else.
TEST_F(PrefStoreCommit, TheCommitCountMovesOnlyWhenAFrameReachedTheFile) {
    EXPECT_EQ(store->commits(), 0u);
    store->commit();  // nothing dirty
    EXPECT_EQ(store->commits(), 0u);
    store->set_int("a", 1);
    store->commit();
    EXPECT_EQ(store->commits(), 1u);
    store->set_int("a", 1);  // no change
    store->commit();
    EXPECT_EQ(store->commits(), 1u);
    ASSERT_EQ(raw.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->set_int("a", 2);
    store->commit();  // refused by the other writer's lock
    EXPECT_EQ(store->commits(), 1u);
    ASSERT_EQ(raw.exec("ROLLBACK"), SQLITE_OK);
    store->commit();
    EXPECT_EQ(store->commits(), 2u);
    std::unique_ptr<PrefStore> memory = PrefStore::in_memory();
    memory->set_int("a", 1);
    memory->commit();
    EXPECT_EQ(memory->commits(), 0u) << "a store without a file has nothing to copy";
}

TEST(PrefStoreDirty, OnlyRealChangesAreDirty) {
    auto store = PrefStore::in_memory();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    store->set_int("a", 1);
    store->set_int("a", 2);
    store->set_float("f", 0.0f);
    store->set_float("nan", nan);
    store->remove("missing");
    EXPECT_EQ(store->dirty_count(), 3u);
    store->commit();
    EXPECT_EQ(store->dirty_count(), 0u);

    store->set_int("a", 2);
    store->set_float("nan", nan);
    EXPECT_EQ(store->dirty_count(), 0u);
    store->set_float("f", -0.0f);  // equal to 0.0f, but not the same value
    store->remove("a");
    EXPECT_EQ(store->dirty_count(), 2u);
}

}  // namespace
}  // namespace br
