// The table of saved keys: every key the game touches has its row, and a stored row that breaks
// its rule is damage of that row alone.
#include "../prefs/prefs_test_support.hpp"
#include "content/menu_content.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>

namespace br {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Forwarding helpers whose key parameter every caller fills from keys:: (checked by reading
// them): the file and the parameter's name.
const std::set<std::pair<std::string, std::string>> kForwarded = {
    {"menu/start_game_shop.cpp", "key"},
    {"progress/switches.cpp", "key"},
    // The gun table's owned keys: every one of them has its row (GunOwnedKeysHaveRows below).
    {"menu/start_game_shop.cpp", "row->owned_key"},
    {"menu/start_game_shop.cpp", "guns[i].owned_key"},
};

// A key written as a literal, or through a constant of its own, would be saved without a rule:
// not checked when it loads, refused by import, left out of export. So every store call of the
// game and its scenes names its key through keys:: (or a constant that is one).
TEST(SavedKeys, EveryStoreCallOfTheGameNamesItsKeyThroughTheTable) {
    static const std::regex call(
        R"(prefs(?:\(\))?\s*(?:\.|->)\s*(?:get_int|get_float|get_string|set_int|set_float|set_string|has|remove|kind)\s*\(\s*([^,)]*))");
    static const std::regex alias(R"((\w+)\s*=\s*keys::\w+\s*;)");
    const fs::path src = fs::path(BR_SOURCE_DIR) / "src";
    std::set<std::string> aliases;
    std::vector<std::pair<std::string, std::string>> calls;  // file, first argument
    for (const char* layer : {"progress", "level", "menu", "ads", "enemy_mode", "scenes"}) {
        for (const auto& entry : fs::recursive_directory_iterator(src / layer)) {
            if (!entry.is_regular_file()) continue;
            const std::string text = read_text(entry.path());
            const std::string rel = fs::relative(entry.path(), src).string();
            for (std::sregex_iterator m(text.begin(), text.end(), alias), end; m != end; ++m)
                aliases.insert((*m)[1]);
            for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
                calls.emplace_back(rel, (*m)[1]);
        }
    }
    ASSERT_GT(calls.size(), 50u) << "the scan found too few store calls to be reading the game";
    std::vector<std::string> unnamed;
    for (const auto& [file, argument] : calls) {
        if (argument.rfind("keys::", 0) == 0 || aliases.count(argument) != 0 ||
            kForwarded.count({file, argument}) != 0)
            continue;
        unnamed.push_back(file + ": " + argument);
    }
    EXPECT_THAT(unnamed, IsEmpty()) << "add a row to BR_SAVED_KEYS in src/progress/keys.hpp";
}

// The shop saves a bought gun under the key its row in the gun table names; a key without a row
// would be refused by import and left out of export, and the gun lost with them.
TEST(SavedKeys, GunOwnedKeysHaveRows) {
    for (const GunCard& gun : load_menu_content().guns) {
        if (gun.owned_key.empty()) continue;
        EXPECT_NE(keys::rule_for(gun.owned_key), nullptr)
            << gun.tag << " is saved under \"" << gun.owned_key << "\", a key with no row";
    }
}

TEST(SavedKeys, EveryNameHasOneRule) {
    std::set<std::string> names;
    for (const keys::Row& row : keys::kRows) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " has two rows";
        EXPECT_EQ(keys::rule_for(row.name), &row.rule) << row.name << " is shadowed";
        EXPECT_LE(row.rule.lo, row.rule.hi) << row.name;
    }
    EXPECT_EQ(keys::rule_for(keys::stars(20)), &keys::kStars.rule);
    EXPECT_EQ(keys::rule_for(keys::level_unlocked(2)), &keys::kLevelUnlocked.rule);
    for (const char* stranger : {"0", "21", "07", "LevelUnlocked", "LevelUnlocked0", "tcoins"})
        EXPECT_EQ(keys::rule_for(stranger), nullptr) << stranger;
}

struct RowCase {
    const char* key;
    prefs::Value value;
    const char* problem;  // "" when the value fits
};

TEST(SavedKeys, ValuesAreCheckedAgainstTheirRow) {
    const RowCase cases[] = {
        {"level_complete", 20, ""},
        {"level_complete", 70, "must be 0..20, not 70"},
        {"Tcoins", -1, "must be 0 or more, not -1"},
        {"Tcoins", 1.5f, "must be an int (not a float)"},
        {"3", 3, ""},
        {"3", -52, "must be 0..3, not -52"},
        {"LevelUnlocked7", 2, "must be 0..1, not 2"},
        {"look_speed", 1.25f, ""},
        {"look_speed", std::numeric_limits<float>::quiet_NaN(), "must be a finite number"},
        {"level_name", std::string("level_20"), ""},
        {"level_name", std::string("level_21"), "must be \"level_1\" ... \"level_20\""},
        {"LastRewardTime", std::string(""), ""},
        {"LastRewardTime", std::string("yesterday"), "must be a date-time"},
        {"DebugTime", -24, ""},
        {"god_mode", 1, "is not a key the game keeps"},
    };
    for (const RowCase& c : cases) {
        const std::string found = keys::problem(c.key, c.value);
        if (c.problem[0] == '\0') {
            EXPECT_EQ(found, "") << c.key;
        } else {
            EXPECT_THAT(found, HasSubstr(c.problem)) << c.key;
        }
    }
}

TEST(SavedKeys, ProgressIsSavedAtOnceAndTheCountdownWaits) {
    for (const char* key : {keys::Tcoins, keys::level_complete, keys::pchk, keys::LastReward})
        EXPECT_TRUE(keys::saved_at_once(key)) << key;
    EXPECT_TRUE(keys::saved_at_once(keys::stars(4)));
    EXPECT_TRUE(keys::saved_at_once("a key of a newer game"));
    for (const char* key : {keys::time_remain, keys::num_shots, keys::num_bottles})
        EXPECT_FALSE(keys::saved_at_once(key)) << key;
}

// Damage inside a value is not loaded as the value: the row reads as unset, says so once, is
// removed from the file at the next commit, and every other row is kept.
TEST(SavedKeys, ARowThatBreaksItsRuleOnLoadReadsAsItsDefault) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        auto store = PrefStore::open(path, nullptr);
        store->set_int(keys::level_complete, 70);
        store->set_int(keys::stars(3), -52);
        store->set_int(keys::Tcoins, 1050);
        store->set_float(keys::look_speed, 1.5f);
        store->set_int("a key of a newer game", 9);
    }
    test::LogRecorder log;
    {
        auto store = PrefStore::open(path, log.fn(), keys::store_policy());
        EXPECT_EQ(store->get_int(keys::level_complete), 0);
        EXPECT_FALSE(store->has(keys::stars(3)));
        EXPECT_EQ(store->get_int(keys::Tcoins), 1050);
        EXPECT_EQ(store->get_float(keys::look_speed), 1.5f);
        EXPECT_EQ(store->get_int("a key of a newer game"), 9);
        EXPECT_EQ(log.count_containing("\"level_complete\" must be 0..20, not 70"), 1u);
        EXPECT_EQ(log.count_containing("\"3\" must be 0..3, not -52"), 1u);
        EXPECT_EQ(log.lines.size(), 2u);
        store->commit();
    }
    test::RawDb raw(path);
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs WHERE key IN ('level_complete', '3')"), "0");
    EXPECT_EQ(raw.text("SELECT ival FROM prefs WHERE key = 'Tcoins'"), "1050");
}

}  // namespace
}  // namespace br
