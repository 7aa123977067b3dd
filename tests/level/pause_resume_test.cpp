// The gameplay scene's buttons: instructions, pause and resume, navigation, sound, rate-us, quit.
#include <gmock/gmock.h>

#include "content/content_file.hpp"
#include "gameplay_fixture.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {
namespace {

using ::testing::ElementsAre;

// The time scale while paused is tiny but not zero, so game time still creeps on: one second of
// frames adds 0.0001 s.
constexpr float kPaused = 0.0001f;

// Each test starts in level 7 with one frame run, so the controllers have had their first update
// before a button is pressed. Level 7 lies inside the range of twenty, so next has a level 8 to go
// to.
class ButtonsTest : public GameplayTest {
protected:
    void SetUp() override {
        load_level(7);
        frames(1);
    }
    pause_resume& buttons() { return *level.buttons; }
};

TEST_F(ButtonsTest, ClosingTheInstructionsStartsPlay) {
    EXPECT_FALSE(pause_resume::start_timer);
    EXPECT_FALSE(level.pause_canvas->shown());
    // An odd scale is set first, so that the 1.0 checked below can only come from closing the
    // instructions.
    engine->set_time_scale(0.5f);
    buttons().Instruction_panel();
    EXPECT_FLOAT_EQ(engine->time_scale(), 1.0f);
    EXPECT_TRUE(pause_resume::start_timer);
    EXPECT_FALSE(level.instruction->shown());
    EXPECT_TRUE(touch().enabled());
}

TEST_F(ButtonsTest, PauseAndResume) {
    buttons().Instruction_panel();
    // Loading the scene may already have made ad requests; counting them first lets the check look
    // only at those that pause_game() adds.
    const std::size_t before = ad_requests().size();
    buttons().pause_game();
    // The order is part of the check: the old banner is hidden and destroyed before the new one is
    // requested, and the interstitial comes last.
    EXPECT_THAT(std::vector<std::string>(ad_requests().begin() + before, ad_requests().end()),
                ElementsAre("hide-banner primary", "destroy-banner primary",
                            "show-banner primary top standard", "show-interstitial default"));
    EXPECT_EQ(complete_failed::uc, 1);
    EXPECT_TRUE(buttons().music->playing());
    EXPECT_TRUE(level.pause_canvas->shown());
    EXPECT_FALSE(touch().enabled());
    EXPECT_FLOAT_EQ(engine->time_scale(), kPaused);
    // A second of pause costs the countdown a ten-thousandth of a second at most.
    const float left = complete_failed::timeleft;
    frames(60);
    // The limit of 0.001 s is ten times the expected loss of 0.0001 s, which leaves room for float
    // rounding in the countdown.
    EXPECT_GT(complete_failed::timeleft, left - 0.001f);
    EXPECT_EQ(text_of(level.outcome->paneltimeText[0]), "80");

    buttons().resume_game();
    EXPECT_EQ(ad_requests().back(), "destroy-banner primary");
    EXPECT_FALSE(buttons().music->playing());
    EXPECT_TRUE(touch().enabled());
    EXPECT_FALSE(level.pause_canvas->shown());
    EXPECT_FLOAT_EQ(engine->time_scale(), 1.0f);
}

TEST_F(ButtonsTest, NextFromLevelSevenWritesLevelEightAndReloadsTheGameplayScene) {
    // Pausing first slows time and starts the music, so the checks below prove that next() undoes
    // both.
    buttons().pause_game();
    buttons().next();
    EXPECT_EQ(prefs->get_string(keys::level_name), "level_8");
    EXPECT_EQ(key(keys::level_num), 8);
    EXPECT_EQ(buttons().level_name, "level_8");
    // This static outlives the scene: the menu reads it on its next entry, opens on the level list
    // and sets it back to 0.
    EXPECT_EQ(pause_resume::CheckNext, 1);
    EXPECT_FLOAT_EQ(engine->time_scale(), 1.0f);
    EXPECT_FALSE(buttons().music->playing());
    EXPECT_EQ(ad_requests().back(), "destroy-banner primary");
    // The load is only requested at this point. No frame has run since, so the old scene and
    // buttons() are still there to be checked.
    EXPECT_TRUE(engine->load_pending());
}

TEST_F(ButtonsTest, RestartKeepsTheLevelAndSetsTimeRunning) {
    buttons().pause_game();
    buttons().restart_level();
    EXPECT_FLOAT_EQ(engine->time_scale(), 1.0f);
    EXPECT_EQ(key(keys::level_num), 7);
    EXPECT_TRUE(engine->load_pending());
}

TEST_F(ButtonsTest, NextButtonIsHiddenFromLevelTwentyOn) {
    // The rule is "20 or more", not "exactly 20", which is why 25 is tried as well.
    for (auto [n, shown] : {std::pair{19, true}, std::pair{20, false}, std::pair{25, false}}) {
        prefs->set_int(keys::level_num, n);
        // Shown again on every pass, so a hidden button is the work of this pass's frame and not
        // left over from the one before. The scene is not reloaded, so the new level number is
        // picked up while it runs.
        level.nextbtn->set_shown(true);
        frames(1);
        EXPECT_EQ(level.nextbtn->shown(), shown) << n;
    }
}

TEST_F(ButtonsTest, LevelSelectionFromThePausePanelLeavesTimePaused) {
    buttons().pause_game();
    buttons().load_levels();
    // Unlike next, restart and home, this way out does not put the scale back to 1, so the slow
    // time is still set when the load is requested.
    EXPECT_FLOAT_EQ(engine->time_scale(), kPaused);
    EXPECT_TRUE(engine->load_pending());
}

TEST_F(ButtonsTest, HomeShowsTheLoadingScreenForThreeSecondsThenTheMenu) {
    buttons().pause_game();
    buttons().load_home();
    EXPECT_FLOAT_EQ(engine->time_scale(), 1.0f);
    EXPECT_EQ(pause_resume::homechk, 1);
    EXPECT_EQ(ad_requests().back(), "destroy-banner primary");
    EXPECT_TRUE(level.loading_canvas->shown());
    // Eleven frames of 0.25 s stop just short of three seconds, and the twelfth completes them. A
    // quarter is exact in binary, so no rounding blurs the limit.
    run_for(2.75, 0.25f);
    EXPECT_NE(engine->scene()->index(), 1);
    run_for(0.25, 0.25f);
    EXPECT_EQ(engine->scene()->index(), 1);
    // Still set after the menu has loaded, since the menu goes by it to keep the selected gun.
    EXPECT_EQ(pause_resume::homechk, 1);
}

TEST_F(ButtonsTest, SoundSwitchSetsTheGlobalVolume) {
    buttons().MusicOff();
    EXPECT_FLOAT_EQ(engine->volume(), 0.0f);
    buttons().MusicOn();
    EXPECT_FLOAT_EQ(engine->volume(), 1.0f);
}

TEST_F(ButtonsTest, RateUsWithoutNetworkKeepsThePanelAndAsksAgainLater) {
    // The panel is built hidden, so the test shows it by hand before answering it.
    level.rateuspanel->set_shown(true);
    device.set_network(false);
    buttons().rateUsyes();
    EXPECT_EQ(text_of(buttons().noInternet), "NO INTERNET CONNECTION");
    EXPECT_TRUE(level.rateuspanel->shown());
    // The key is written only once the store page has been opened; without it the question counts
    // as unanswered.
    EXPECT_FALSE(prefs->has(keys::RateUsChk));
    EXPECT_TRUE(device.urls().empty());

    device.set_network(true);
    buttons().rateUsyes();
    // The expected address is read from the content file, so changing the link there does not
    // break this test.
    const std::string store_page = load_content("links.json").at("store_page");
    EXPECT_THAT(device.urls(), ElementsAre(store_page));
    EXPECT_FALSE(level.rateuspanel->shown());
    EXPECT_EQ(key(keys::RateUsChk), 1);
}

TEST_F(ButtonsTest, RateUsNoHidesThePanelAndQuitQuits) {
    level.rateuspanel->set_shown(true);
    buttons().rateUsNo();
    EXPECT_FALSE(level.rateuspanel->shown());
    buttons().quit();
    EXPECT_TRUE(engine->quit_requested());
    EXPECT_EQ(engine->log().lines().back(), "quit");
}

// Needs no scene, only the content file. A missing name makes at() throw, which fails the test
// too.
TEST(AdContent, LinksAndPromotionsAreUsableHttpsAddresses) {
    const nlohmann::json links = load_content("links.json");
    for (const char* name : {"store_page", "privacy_policy", "other_game"})
        EXPECT_THAT(links.at(name).get<std::string>(), ::testing::StartsWith("https://")) << name;
}

}  // namespace
}  // namespace br::test
