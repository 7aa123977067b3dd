// Level set-up from the level table, the remote bullet bonus, the frame-rate floor and the mission
// text.
#include <gmock/gmock.h>

#include "gameplay_fixture.hpp"

namespace br::test {
namespace {

// One row of the level table as a player and the other scripts see it. The two bottle texts are
// kept as literals because they cannot be built from the bottle count: level 16 has 8 bottles but
// shows "/ 10".
struct TableCase {
    const char* name;
    int level;
    int bottles, bullets;
    const char* counter;
    const char* on_instructions;
    float time;
};

class LevelTable : public GameplayTest, public ::testing::WithParamInterface<TableCase> {};

// Set-up writes the same bullet count to two keys and the gun's static, and the same time to a key
// and the referee's static. All of them must agree after one frame, since different scripts read
// different copies.
TEST_P(LevelTable, SetUpPublishesTheRowToKeysStaticsAndTexts) {
    const TableCase& c = GetParam();
    load_level(c.level);
    frames(1);
    level_loading& l = *level.loading;
    EXPECT_EQ(key(keys::totalBottles), c.bottles);
    EXPECT_EQ(key(keys::totalShots), c.bullets);
    // No shot has been fired, so the bullets left equal the total. Shots used are later taken as
    // the difference between these two keys.
    EXPECT_EQ(key(keys::num_shots), c.bullets);
    EXPECT_EQ(Gun::num_shot, c.bullets);
    EXPECT_FLOAT_EQ(prefs->get_float(keys::time), c.time);
    EXPECT_FLOAT_EQ(complete_failed::timeleft, c.time);  // stands until the instructions close
    EXPECT_EQ(text_of(l.totalBottles), c.counter);
    EXPECT_EQ(text_of(l.totalBottlesOnIns), c.on_instructions);
    // The bullet line has one format in all the tested rows, so it can be built from the number,
    // unlike the bottle line, whose spacing changes at level 20.
    EXPECT_EQ(text_of(l.totalShotsOnIns), "Bullets  :  " + std::to_string(c.bullets));
    EXPECT_EQ(text_of(l.totalShots), std::to_string(c.bullets));
}

// The counters of 3 (no space), 16 and 20 (totals that differ from the bottles) are as players know
// them.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelTable,
    ::testing::Values(TableCase{"level1", 1, 2, 12, "/ 2", "Bottles  :  2", 30},
                      TableCase{"level3", 3, 3, 14, "/3", "Bottles  :  3", 40},
                      TableCase{"level6", 6, 4, 9, "/4", "Bottles  :  4", 55},
                      TableCase{"level16", 16, 8, 14, "/ 10", "Bottles  :  8", 95},
                      TableCase{"level20", 20, 13, 7, "/ 9", "Bottles : 13", 97}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(GameplayTest, SetUpPlacesThePlayerShowsTheLevelAndOnlyTheChosenGun) {
    start_game::ws = 2;
    load_level(7);
    // Read before the first frame: loading the scene already puts this key back to "level_0", so
    // no bonus from an earlier visit counts as applied.
    EXPECT_EQ(prefs->get_string(keys::RSC), "level_0");
    frames(1);
    // Level numbers start at 1 and the lists at 0, so level 7 uses stage 6 and root 6. The gun
    // index is the weapon choice itself, with no shift.
    EXPECT_EQ(level.player->position(), level.stages[6]->position());
    EXPECT_NEAR(level.player->euler_angles().y, 35.0f, 1e-3f);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(level.levels[i]->shown(), i == 6) << "level root " << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(level.gun_models[i]->shown(), i == 2) << "gun " << i;
    EXPECT_EQ(level.loading->gun.size(), 4u);
    EXPECT_FALSE(level.failed_canvas->shown());
    EXPECT_FALSE(level.complete_canvas->shown());
    EXPECT_FALSE(level.pause_canvas->shown());
    EXPECT_TRUE(level.touch_canvas->shown());
    // The touch canvas is visible but its input stays off until the instructions are closed.
    EXPECT_FALSE(touch().enabled());
    EXPECT_TRUE(level.loading->shot_btn[0]->shown());
    EXPECT_FALSE(level.graveyard->shown());
}

TEST_F(GameplayTest, ALevelNameOutsideTheTableWritesOnlyTheBullets) {
    // Marker values that differ from the level 2 row or any default, so that a write by the table
    // would be noticed.
    prefs->set_int(keys::totalBottles, 4);
    prefs->set_float(keys::time, 12.5f);
    // The number and the name are used separately: the number picks the level root to show, the
    // name picks the table row. Here the first is valid and the second matches no row.
    prefs->set_int(keys::level_num, 2);
    prefs->set_string(keys::level_name, "level_2b");
    load_scene();
    // With no row to supply bullets, the value already in this field is used, so it has to be set
    // between the load and the first frame.
    level.loading->AssignBullets = 6;
    frames(1);
    EXPECT_EQ(key(keys::totalBottles), 4);
    EXPECT_FLOAT_EQ(prefs->get_float(keys::time), 12.5f);
    EXPECT_EQ(key(keys::totalShots), 6);
    EXPECT_EQ(key(keys::num_shots), 6);
    EXPECT_EQ(text_of(level.loading->totalShotsOnIns), "Bullets  :  6");
    EXPECT_TRUE(level.graveyard->shown());
    EXPECT_TRUE(level.levels[1]->shown());
}

// A level number past the scene's lists would read out of bounds: the scene plays level 1 instead.
TEST_F(GameplayTest, ALevelNumberOutsideTheListsSetsUpLevelOne) {
    // 0 and 21 are the nearest values outside 1 to 20, and -3 stands for the negatives.
    for (int bad : {0, 21, -3}) {
        prefs->set_int(keys::level_num, bad);
        // The name is made to match the bad number, so the repair has to rewrite both keys.
        // Correcting the number alone would leave a name without a table row.
        prefs->set_string(keys::level_name, keys::level_name_of(bad));
        load_scene();
        frames(1);
        EXPECT_EQ(key(keys::level_num), 1) << bad;
        EXPECT_EQ(prefs->get_string(keys::level_name), "level_1") << bad;
        EXPECT_EQ(key(keys::totalBottles), 2) << bad;
        EXPECT_TRUE(level.levels[0]->shown()) << bad;
        EXPECT_EQ(level.player->position(), level.stages[0]->position()) << bad;
        // The rejected number is logged as it was found, before it was replaced by 1.
        EXPECT_THAT(engine->log().lines(),
                    ::testing::Contains(::testing::HasSubstr("level_num " + std::to_string(bad))));
    }
}

TEST_F(GameplayTest, RemoteBulletBonusResetsTheBulletsOncePerVisit) {
    // The second pass shows that the bonus is given again on a new visit and does not pile up: the
    // table writes 15 bullets afresh, so the total is 20 again and not 25.
    for (int visit = 0; visit < 2; ++visit) {
        load_level(4);
        // Both fields are filled before the first frame, as if the remote values were already
        // there when the level starts.
        level.loading->RemoteStageCheck = "level_4";
        level.loading->RemoteBulletAdd = 5;
        frames(1);
        EXPECT_EQ(prefs->get_string(keys::RSC), "level_4");
        // 15 + 5 = 20 bullets, less 6 shots, leaves 14. If the bonus were applied again in the
        // next three frames, the count would jump back to 20.
        for (int shot = 0; shot < 6; ++shot) fire();
        EXPECT_EQ(key(keys::num_shots), 14);  // the bonus came in the first frame, before the shots
        frames(3);
        EXPECT_EQ(key(keys::totalShots), 20) << "visit " << visit;
        EXPECT_EQ(key(keys::num_shots), 14) << "applied again in visit " << visit;
        EXPECT_EQ(text_of(level.loading->totalShots), "20");
    }
}

TEST_F(GameplayTest, RemoteBonusArrivingMidLevelResetsShotsAlreadyFired) {
    load_level(4);
    frames(1);
    for (int shot = 0; shot < 6; ++shot) fire();
    EXPECT_EQ(Gun::num_shot, 9);
    // The bonus now arrives after the shots. The count is set to the new total, 15 + 5 = 20, and
    // not raised from 9 to 14, so the six shots are given back.
    level.loading->RemoteStageCheck = "level_4";
    level.loading->RemoteBulletAdd = 5;
    frames(1);
    EXPECT_EQ(key(keys::totalShots), 20);
    EXPECT_EQ(key(keys::num_shots), 20);
    EXPECT_EQ(Gun::num_shot, 20);
    EXPECT_EQ(text_of(level.loading->totalShotsOnIns), "Bullets  :  20");
    // Further frames must not add the bonus again while the remote fields still hold it.
    frames(5);
    EXPECT_EQ(Gun::num_shot, 20);
}

TEST_F(GameplayTest, FrameRateFloorAndReadout) {
    // 30 is below the floor and is raised to 60. The 120 set later is above it and must be left
    // alone, even over many frames.
    engine->set_target_frame_rate(30);
    load_level(1);
    frames(1, 0.02f);
    EXPECT_EQ(engine->target_frame_rate(), 60);
    engine->set_target_frame_rate(120);
    run_for(1.0, 0.02f);
    EXPECT_EQ(engine->target_frame_rate(), 120);
    // The readout comes from the frame length, 1 / 0.02 = 50, and not from the target of 120.
    EXPECT_EQ(text_of(level.loading->FPSText), "FPS : 50.0");
}

// Frames a little longer than the 0.03 s wait, so each frame after the first takes one step.
TEST_F(GameplayTest, MissionTextIsTypedOneLetterPerStepAndCrawlsWhilePaused) {
    // 1/32 of a second is exact in binary, so the waits do not drift over many frames.
    constexpr float kFrame = 0.03125f;
    load_level(1);  // "Mission 1!" has 10 letters
    const Ref<Text> area = level.mission->TextArea;
    // The first frame starts the typing and the second takes the first step. Step k shows k - 1
    // letters and leaves the index at k.
    frames(2, kFrame);
    EXPECT_EQ(text_of(area), "");  // the first step shows the empty text
    EXPECT_EQ(level.mission->CharterIndex, 1);
    // Eleven frames so far make ten steps, which show nine letters.
    frames(9, kFrame);
    EXPECT_EQ(text_of(area), "Mission 1");
    frames(1, kFrame);
    EXPECT_EQ(text_of(area), "Mission 1!");
    // The index stops at 11, one past the last letter, so extra frames change nothing.
    frames(5, kFrame);
    EXPECT_EQ(level.mission->CharterIndex, 11);

    load_level(2);
    frames(4, kFrame);
    level.buttons->pause_game();
    const std::string before = text_of(level.mission->TextArea);
    // At the pause scale of 0.0001, 100 frames add up to about 0.0003 s, far below one 0.03 s
    // wait, so no letter appears. After resuming, a single frame is longer than the wait and types
    // the next one.
    frames(100, kFrame);
    EXPECT_EQ(text_of(level.mission->TextArea), before);
    level.buttons->resume_game();
    frames(1, kFrame);
    EXPECT_NE(text_of(level.mission->TextArea), before);
}

}  // namespace
}  // namespace br::test
