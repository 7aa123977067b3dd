// The level report: events counted per level, the table and its CSV, read from a real store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/progress_cli.hpp"
#include "app/report_cli.hpp"
#include "servers/prefs/store.hpp"
#include "support.hpp"

namespace br {
namespace {

using ::testing::HasSubstr;

// Leaves the second member empty, since the tally expected below follows from the name alone.
prefs::Event event(const std::string& name) {
    return {name, {}};
}

TEST(LevelReport, CountsStartsWinsAndLossesPerLevel) {
    // Four names contain "3 LevelStart", but only the two exact ones count: "3 LevelStarted" and
    // "x3 LevelStart" must not match, and "purchase" names no level.
    const std::vector<prefs::Event> events = {
        event("3 LevelStart"),     event("3 Level_Fail"),     event("3 LevelStart"),
        event("3 Level_Complete"), event("4 Level_Complete"), event("0 LevelStart"),
        event("purchase"),         event("3 LevelStarted"),   event("x3 LevelStart"),
    };
    const auto rows = tally_levels(events);
    // Asserted, so that a shorter list stops the test before rows[20] is read. With the level 0
    // row in front, index and level number agree.
    ASSERT_EQ(rows.size(), 21u);  // 1..20 and the level 0 an event names
    EXPECT_EQ(rows[0].level, 0);
    EXPECT_EQ(rows[0].started, 1);
    const LevelTally& three = rows[3];
    EXPECT_EQ(three.level, 3);
    EXPECT_EQ(std::tie(three.started, three.won, three.lost), std::make_tuple(2, 1, 1));
    // A win without a start still counts; starts are not inferred from results.
    EXPECT_EQ(std::tie(rows[4].started, rows[4].won), std::make_tuple(0, 1));
    EXPECT_EQ(std::tie(rows[20].level, rows[20].started), std::make_tuple(20, 0));
}

TEST(LevelReport, TableAndCsvShowTheShareOfFinishedPlaysWon) {
    // The share is won / (won + lost), not won / started: over both rows it is 3 / (3 + 1) = 75%,
    // where 3 / 5 starts would give 60%. Level 2 has no finished play, so its share stays blank in
    // the CSV and "-" in the table.
    const std::vector<LevelTally> rows = {{1, 4, 3, 1}, {2, 1, 0, 0}};
    EXPECT_EQ(format_level_report(rows, true),
              "level,started,won,lost,won_share\n1,4,3,1,0.750\n2,1,0,0,\n");
    const std::string text = format_level_report(rows, false);
    EXPECT_THAT(text, HasSubstr("    1        4      3      1    75%\n"));
    EXPECT_THAT(text, HasSubstr("    2        1      0      0      -\n"));
    EXPECT_THAT(text, HasSubstr("  all        5      3      1    75%\n"));
}

TEST(LevelReport, ReadsTheEventsOfAStoreWithoutChangingIt) {
    hardening::TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(print_level_report(dir.file("none"), false, out, err), 1);
    EXPECT_THAT(err.str(), HasSubstr("no recorded games"));

    {
        auto store = PrefStore::open(store_path_in(dir.path()), nullptr);
        store->append_event("5 LevelStart", {{"Level5", 5}});
        store->append_event("5 Level_Complete", {{"Level5", 5}});
        store->commit();
    }
    // Taken after the block above has let go of its store, so a difference in the bytes can only
    // come from the report.
    const std::string before = hardening::read_text(store_path_in(dir.path()));
    ASSERT_EQ(print_level_report(dir.path(), true, out, err), 0) << err.str();
    // The leading newline ties the match to the start of a row, so "15,1,1,0,1.000" could not pass
    // for level 5.
    EXPECT_THAT(out.str(), HasSubstr("\n5,1,1,0,1.000\n"));
    EXPECT_EQ(hardening::read_text(store_path_in(dir.path())), before);
}

}  // namespace
}  // namespace br
