// The preference store keeps values of every kind across closing and reopening, exactly.
#include "prefs_test_support.hpp"
#include "servers/prefs/store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace br {
namespace {

using test::LogRecorder;
using test::RawDb;
using test::TempDir;
using ::testing::ElementsAre;
using Kind = PrefStore::Kind;

// Every test works on one file in its own directory: it writes through one store, lets that store
// be destroyed, then opens the path again and checks what was loaded. GoogleTest builds a fresh
// fixture for each test, so log lines add up over all the opens of one test but never carry into
// the next.
class PrefStoreFile : public ::testing::Test {
protected:
    std::unique_ptr<PrefStore> open() { return PrefStore::open(path, log.fn()); }

    // Members are initialised in the order they are declared, so dir has to stay above path, whose
    // initialiser calls it.
    TempDir dir;
    std::string path = dir.file("data/prefs.db");  // a directory that does not exist yet
    LogRecorder log;
};

TEST_F(PrefStoreFile, ValuesSurviveReopening) {
    const std::string big(1 << 20, 'x');
    {
        // The inner block destroys this store before the file is opened again, so the checks below
        // see what was loaded and not what the writer still held.
        auto store = open();
        ASSERT_TRUE(store->persistent());
        store->set_int("coins", 250);
        store->set_int("Coins", -7);  // keys are case-sensitive
        store->set_float("volume", 0.1f);
        store->set_string("name", "Ann's \"gun\"; DROP TABLE prefs;--");
        store->set_string("replay", big);
        store->set_int("gone", 1);
        store->set_int("switch", 1);
        // From here "coins", "gone" and "switch" are committed, so the next three calls change
        // saved entries and not just pending ones.
        store->commit();
        store->set_string("switch", "now text");  // another kind replaces the value and its kind
        store->remove("gone");
        store->set_int("coins", 300);  // written again after a commit
        store->commit();
    }
    auto store = open();
    EXPECT_EQ(store->get_int("coins"), 300);
    EXPECT_EQ(store->get_int("Coins"), -7);
    // The comparison is exact on purpose: a float that lost digits on its way through the file
    // would pass a near check but not this one.
    EXPECT_EQ(store->get_float("volume"), 0.1f);
    EXPECT_EQ(store->get_string("name"), "Ann's \"gun\"; DROP TABLE prefs;--");
    EXPECT_EQ(store->get_string("replay"), big);
    EXPECT_FALSE(store->has("gone"));
    EXPECT_EQ(store->kind("coins"), Kind::Int);
    EXPECT_EQ(store->kind("volume"), Kind::Float);
    EXPECT_EQ(store->kind("name"), Kind::String);
    // A missing key has no kind at all, which tells it apart from a stored zero; get_int gives 0
    // for both.
    EXPECT_EQ(store->kind("gone"), std::nullopt);
    EXPECT_EQ(store->kind("switch"), Kind::String);
    // A key read as another kind than it holds reads as zero, not converted.
    EXPECT_EQ(store->get_int("switch"), 0);
    EXPECT_EQ(store->get_int("volume"), 0);
    // "coins" holds 300, so a converting read would give 300.0f here and "300" on the next line.
    EXPECT_EQ(store->get_float("coins"), 0.0f);
    EXPECT_EQ(store->get_string("coins"), "");
    EXPECT_EQ(store->get_int("gone"), 0);
    // The streamed part runs only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Nothing here calls commit(), so the test also relies on pending values being written when the
// store is destroyed.
TEST_F(PrefStoreFile, FloatsAndIntsComeBackBitForBit) {
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    {
        auto store = open();
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            // The prefixes keep the two arrays apart: floats use "f0" to "f8", ints "i0" to "i3".
            store->set_float("f" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            store->set_int("i" + std::to_string(i), ints[i]);
        }
    }
    auto store = open();
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float back = store->get_float("f" + std::to_string(i));
        // The bytes are compared because == would fail on NaN, which never equals itself, and
        // would let -0.0f come back as 0.0f.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0)
            << "float " << floats[i] << " came back as " << back;
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(store->get_int("i" + std::to_string(i)), ints[i]);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefStoreFile, EntriesAreSortedWithValuesAsText) {
    auto store = open();
    // The keys go in as b, a, c and must come out as a, b, c, so insertion order cannot pass. No
    // commit comes first, so pending entries have to be listed too.
    store->set_string("b", "text");
    store->set_float("a", 0.1f);
    store->set_int("c", -3);
    const auto entries = store->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].kind, Kind::Float);
    // 0.1f is really about 0.10000000149, so the expected text is a short form and not the full
    // decimal expansion.
    EXPECT_EQ(entries[0].value, "0.1");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].value, "text");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].kind, Kind::Int);
    EXPECT_EQ(entries[2].value, "-3");
}

TEST_F(PrefStoreFile, TamperedRowsAreSkippedWithALogLineEach) {
    // The temporary store dies at the end of this statement, which leaves a file with its tables
    // for the raw connection to fill.
    open()->set_int("good", 5);
    {
        RawDb raw(path);
        // Kinds 1, 2 and 3 go with ival, fval and sval. The rows break that in different ways: a
        // kind outside the set or not a number, a NULL or text where the value belongs, and values
        // too big for their type, as 9000000000 is over the int limit of 2147483647 and 1e300 over
        // the float limit of about 3.4e38.
        ASSERT_EQ(raw.exec("INSERT INTO prefs(key, kind, ival, fval, sval) VALUES"
                           " ('unknown_kind', 9, 1, NULL, NULL),"
                           " ('null_int', 1, NULL, NULL, NULL),"
                           " ('text_int', 1, 'seven', NULL, NULL),"
                           " ('huge_int', 1, 9000000000, NULL, NULL),"
                           " ('null_float', 2, NULL, NULL, NULL),"
                           " ('huge_float', 2, NULL, 1e300, NULL),"
                           " ('null_string', 3, NULL, NULL, NULL),"
                           " ('text_kind', 'int', 1, NULL, NULL)"),
                  SQLITE_OK);
    }
    auto store = open();
    EXPECT_EQ(store->get_int("good"), 5);
    ASSERT_EQ(store->entries().size(), 1u);
    for (const char* key : {"unknown_kind", "null_int", "text_int", "huge_int", "null_float",
                            "huge_float", "null_string", "text_kind"}) {
        EXPECT_EQ(log.count_containing(std::string("\"") + key + "\""), 1u) << key;
    }
    // Eight bad rows with one line each make eight, so the good row adds no line.
    EXPECT_EQ(log.lines.size(), 8u);
    store->set_int("null_int", 4);  // the game can write a skipped key again
    store->commit();
    store.reset();
    EXPECT_EQ(open()->get_int("null_int"), 4);
}

TEST_F(PrefStoreFile, EventsAreKeptInOrderAsJsonObjects) {
    {
        auto store = open();
        store->append_event("level_start", {{"level", 3}, {"attempt", 1}});
        store->commit();
        store->append_event("shot",
                            {{"z", 1}, {"a", 2}, {"z", 5}});  // a repeated key keeps its place
        store->append_event("quit", {});
        EXPECT_EQ(store->dirty_count(), 2u);
        // The first event is committed and the other two are pending, yet all are listed in the
        // order they were appended. An event without values is just its name, with no bar.
        EXPECT_THAT(store->events(),
                    ElementsAre("level_start|level=3|attempt=1", "shot|z=5|a=2", "quit"));
    }
    EXPECT_THAT(open()->events(),
                ElementsAre("level_start|level=3|attempt=1", "shot|z=5|a=2", "quit"));
    RawDb raw(path);
    // The stored text itself is read: z was set to 1, then 5, and still stands before a, so keys
    // are neither sorted nor repeated.
    EXPECT_EQ(raw.text("SELECT values_json FROM events WHERE name = 'shot'"), R"({"z":5,"a":2})");
}

TEST_F(PrefStoreFile, AMalformedEventRowIsSkippedWithALogLine) {
    open()->append_event("fine", {{"n", 1}});
    // Each row fails in its own way: JSON that is cut short, a number that is not whole, and
    // 99999999999, which does not fit an int.
    RawDb(path).exec(
        "INSERT INTO events(name, values_json) VALUES ('broken', '[1,'),"
        " ('fraction', '{\"n\":1.5}'), ('wide', '{\"n\":99999999999}')");
    EXPECT_THAT(open()->events(), ElementsAre("fine|n=1"));
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.count_containing("\"broken\""), 1u);
}

TEST(PrefStoreInMemory, BehavesLikeAStoreWithoutTouchingDisk) {
    auto store = PrefStore::in_memory();
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->path(), "");
    store->set_int("a", 1);
    store->append_event("e", {{"k", 2}});
    // One value and one event make two pending changes; commit() brings the count to zero while
    // both stay readable.
    EXPECT_EQ(store->dirty_count(), 2u);
    store->commit();
    EXPECT_EQ(store->dirty_count(), 0u);
    EXPECT_EQ(store->get_int("a"), 1);
    EXPECT_THAT(store->events(), ElementsAre("e|k=2"));
}

}  // namespace
}  // namespace br
