// What a damaged store keeps: a broken index or a broken row costs only what it held, and a lost
// or broken -wal costs at most what waited in it, never progress.
#include "prefs_test_support.hpp"
#include "servers/prefs/store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

namespace br {
namespace {

namespace fs = std::filesystem;
using test::LogRecorder;
using test::RawDb;
using test::TempDir;
using ::testing::HasSubstr;

constexpr int kLevels = 20;

// A player's store: twenty levels won with their stars, coins, a gun.
void fill_progress(PrefStore& store) {
    store.set_int("level_complete", kLevels);
    store.set_int("Tcoins", 1050);
    store.set_int("pchk", 1);
    for (int level = 1; level <= kLevels; ++level) store.set_int(std::to_string(level), 3);
}

std::size_t progress_rows() {
    return 3 + kLevels;
}

// Coins above 100000 or stars above 3 are not values the game writes.
prefs::KeyPolicy test_policy() {
    prefs::KeyPolicy policy;
    policy.check = [](const std::string& key, const prefs::Value& value) -> std::string {
        const int* n = std::get_if<int>(&value);
        if (key == "Tcoins" && (n == nullptr || *n < 0 || *n > 100000)) return "must be 0..100000";
        if (key.size() <= 2 && (n == nullptr || *n < 0 || *n > 3)) return "must be 0..3";
        return {};
    };
    policy.at_once = [](const std::string& key) { return key != "time_remain"; };
    return policy;
}

std::uint32_t page_size_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[18] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const std::uint32_t size = (header[16] << 8) | header[17];
    return size == 1 ? 65536 : size;
}

void patch(const std::string& path, std::uint64_t at, const std::string& bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_at(const std::string& path, std::uint64_t at, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(at));
    std::string out(n, '\0');
    in.read(out.data(), static_cast<std::streamsize>(n));
    return out;
}

std::uint64_t root_page(const std::string& path, const std::string& name) {
    return std::stoull(
        RawDb(path).text("SELECT rootpage FROM sqlite_schema WHERE name = '" + name + "'"));
}

// The offset in the file of the `index`th cell of a b-tree leaf page.
std::uint64_t cell_offset(const std::string& path, std::uint64_t page, int index) {
    const std::uint64_t start = (page - 1) * page_size_of(path);
    const std::string pointer = read_at(path, start + 8 + 2 * index, 2);
    const auto hi = static_cast<unsigned char>(pointer[0]);
    const auto lo = static_cast<unsigned char>(pointer[1]);
    return start + ((hi << 8) | lo);
}

class Salvage : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = PrefStore::open(path, nullptr);
        fill_progress(*store);
    }  // closed: everything is in the main file

    std::unique_ptr<PrefStore> reopen() { return PrefStore::open(path, log.fn(), test_policy()); }

    void expect_progress(const PrefStore& store, std::size_t missing) {
        EXPECT_EQ(store.entries().size(), progress_rows() - missing);
        EXPECT_EQ(RawDb(path).text("PRAGMA integrity_check"), "ok");
    }

    TempDir dir;
    std::string path = dir.file("prefs.db");
    LogRecorder log;
};

// Of the damage a tester found, most was in the key index: every value still reads without it.
TEST_F(Salvage, ADamagedIndexLosesNothing) {
    const std::uint64_t index = root_page(path, "sqlite_autoindex_prefs_1");
    patch(path, cell_offset(path, index, 5) + 3, std::string(4, '\0'));
    ASSERT_NE(RawDb(path).text("PRAGMA integrity_check"), "ok") << "the damage did not take";

    auto store = reopen();
    ASSERT_TRUE(store->persistent());
    expect_progress(*store, 0);
    EXPECT_EQ(store->get_int("Tcoins"), 1050);
    EXPECT_EQ(store->get_int("level_complete"), kLevels);
    EXPECT_EQ(store->take_notice(), "Your progress was repaired");
    EXPECT_EQ(log.count_containing("carried 23 of its 23 readable value(s)"), 1u)
        << ::testing::PrintToString(log.lines);
}

// A row whose cell is broken is lost alone: the table is read from both ends, so rows on either
// side of it are kept.
TEST_F(Salvage, ADamagedRowLosesThatRowOnly) {
    const std::uint64_t table = root_page(path, "prefs");
    const int middle = 11;
    patch(path, cell_offset(path, table, middle), std::string("\xff\xff\xff\x7f", 4));
    ASSERT_NE(RawDb(path).text("PRAGMA integrity_check"), "ok") << "the damage did not take";

    auto store = reopen();
    expect_progress(*store, 1);
    EXPECT_EQ(store->get_int("Tcoins"), 1050);
    EXPECT_EQ(store->get_int("20"), 3) << "a row after the damaged one";
    EXPECT_EQ(store->take_notice(), "Your progress was repaired");
}

// Where SQLite's own reading cannot reach the rows (their page's header, the schema's entry of
// another table), they are read from the file's bytes.
TEST_F(Salvage, ABrokenPageHeaderOrSchemaEntryIsReadAround) {
    struct Case {
        const char* name;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the rows' page header",
         [this] {
             const std::uint64_t page = root_page(path, "prefs");
             patch(path, (page - 1) * page_size_of(path), std::string(8, '\x42'));
         }},
        {"another table's schema entry",
         [this] {
             const std::string bytes = read_at(path, 0, 4096);
             patch(path, bytes.find("CREATE TABLE events") + 20, "-");
         }},
    };
    const std::string good = read_at(path, 0, 1 << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        std::ofstream(path, std::ios::binary) << good;
        c.apply();
        auto store = reopen();
        expect_progress(*store, 0);
        EXPECT_EQ(store->get_int("Tcoins"), 1050);
        EXPECT_EQ(store->get_int("13"), 3);
    }
}

// A value broken inside its row reads, but not as a value the game writes: that key reads as
// unset, the others are kept.
TEST_F(Salvage, AValueThatBreaksItsRuleIsDroppedAlone) {
    RawDb(path).exec("UPDATE prefs SET ival = -52 WHERE key = '7'");
    auto store = reopen();
    expect_progress(*store, 1);
    EXPECT_FALSE(store->has("7"));
    EXPECT_EQ(log.count_containing("\"7\" must be 0..3"), 1u);
    EXPECT_EQ(store->take_notice(), "") << "nothing was moved aside";
}

// A damaged file's keys and texts can be any bytes, of any length: the log shows them escaped
// and cut, never whole.
TEST_F(Salvage, StrangeKeysAndValuesAreShownEscapedAndCut) {
    const std::string long_key(10000, 'k');
    {
        RawDb raw(path);
        raw.exec("INSERT INTO prefs(key, kind, ival) VALUES('" + long_key + "', 1, 9)");
        raw.exec("INSERT INTO prefs(key, kind, ival) VALUES(CAST(x'54ff0a01' AS TEXT), 1, 9)");
        raw.exec("UPDATE prefs SET kind = 7 WHERE length(key) > 100 OR key LIKE 'T%' AND ival = 9");
    }
    reopen();
    ASSERT_EQ(log.lines.size(), 2u) << ::testing::PrintToString(log.lines);
    for (const std::string& line : log.lines) {
        EXPECT_LT(line.size(), 200u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    EXPECT_EQ(log.count_containing("\"T\\xff\\x0a\\x01\""), 1u)
        << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.count_containing(std::string(60, 'k') + "...\""), 1u);
}

struct LogDamage {
    const char* name;
    std::function<void(const std::string& wal)> apply;
};

// Progress is folded into the main file as it is made, so losing the log it also went through
// costs nothing of it; only what waits for the once-a-second commit lives in the log alone.
TEST(SalvageLog, ALostOrBrokenLogKeepsEveryPieceOfProgress) {
    const LogDamage damages[] = {
        {"deleted", [](const std::string& wal) { fs::remove(wal); }},
        {"cut in half",
         [](const std::string& wal) { fs::resize_file(wal, fs::file_size(wal) / 2); }},
        {"bytes flipped", [](const std::string& wal) { patch(wal, 100, std::string(64, '\x5a')); }},
        {"header zeroed", [](const std::string& wal) { patch(wal, 0, std::string(32, '\0')); }},
    };
    for (const LogDamage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        const std::string copy = dir.file("copy.db");
        {
            auto store = PrefStore::open(path, nullptr, test_policy());
            fill_progress(*store);  // a win: saved at once
            store->end_frame(0.0);
            store->set_float("time_remain", 12.5f);  // the countdown, kept in the log alone
            store->end_frame(5.0);
            ASSERT_TRUE(fs::exists(path + "-wal"));
            // A crash now: the pair as it is on disk, with the store still open.
            fs::copy_file(path, copy);
            fs::copy_file(path + "-wal", copy + "-wal");
        }
        damage.apply(copy + "-wal");
        LogRecorder log;
        auto store = PrefStore::open(copy, log.fn(), test_policy());
        ASSERT_TRUE(store->persistent());
        EXPECT_EQ(store->get_int("Tcoins"), 1050);
        EXPECT_EQ(store->get_int("level_complete"), kLevels);
        EXPECT_EQ(store->get_int("20"), 3);
        const float countdown = store->get_float("time_remain");
        EXPECT_TRUE(countdown == 12.5f || countdown == 0.0f) << countdown;
        EXPECT_EQ(RawDb(copy).text("PRAGMA integrity_check"), "ok");
    }
}

}  // namespace
}  // namespace br
