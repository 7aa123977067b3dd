// Faults the fuzz targets and the bad-input runs found, each kept as the smallest failing case.
// The inputs themselves are under fuzz/regressions/, where scripts/fuzz replays them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "content/content_file.hpp"
#include "progress/reward_time.hpp"
#include "servers/prefs/store.hpp"
#include "support.hpp"

namespace br {
namespace {

namespace fs = std::filesystem;

std::string regression(const std::string& name) {
    return std::string(BR_SOURCE_DIR) + "/fuzz/regressions/" + name;
}

// A file whose primary-key index disagrees with its rows passes SQLite's quick check; the store
// then writes through the index onto the wrong rows, and a committed value is gone at the next
// start. (prefs_fuzz found it: fuzz/regressions/prefs_fuzz/index_out_of_step.db.)
TEST(Findings, AStoreFileWithAnIndexOutOfStepKeepsWhatIsWritten) {
    hardening::TempDir dir;
    const std::string path = dir.file("prefs.db");
    fs::copy_file(regression("prefs_fuzz/index_out_of_step.db"), path);
    {
        auto store = PrefStore::open(path, nullptr);
        store->set_int("Tcoins", 5);
        store->set_string("level_name", "level_1");
        store->commit();
        ASSERT_EQ(store->dirty_count(), 0u);
    }
    auto again = PrefStore::open(path, nullptr);
    EXPECT_EQ(again->get_int("Tcoins"), 5);
    EXPECT_EQ(again->get_string("level_name"), "level_1");
}

// A date-time text that ends in its offset's sign: the date library negates "no offset read"
// (the smallest 64-bit value), which is undefined; the sanitizer build stops there.
// (reward_time_fuzz: fuzz/regressions/reward_time_fuzz/offset_sign_alone.)
TEST(Findings, ARewardTimeEndingInASignIsRefused) {
    for (const char* text :
         {"2026-12-23T05:41:55.1234567-", "2026-12-23T05:41:55.1234567+", "2026-01-01T00:00:00-x"})
        EXPECT_FALSE(parse_reward_time(text)) << text;
}

// A folder where a content file should be: reading it throws std::ios_failure out of the JSON
// parser instead of a ContentError, and the game ends in std::terminate.
TEST(Findings, AFolderInPlaceOfAContentFileIsAContentError) {
    hardening::TempDir dir;
    fs::create_directories(dir.file("levels/level_2.json"));
    setenv("BR_CONTENT_DIR", dir.path().c_str(), 1);
    EXPECT_THROW((void)load_content("levels/level_2.json"), ContentError);
    unsetenv("BR_CONTENT_DIR");
}

}  // namespace
}  // namespace br
