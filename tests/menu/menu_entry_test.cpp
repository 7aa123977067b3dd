// Entering the menu: what shows first, what survives from earlier in the run, and the navigation
// between its panels and camera views.
#include <gtest/gtest.h>

#include "menu/camera_views.hpp"
#include "menu_fixture.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {
namespace {

// Loads the real menu scene by its index and reads the outcome from the start_game controller's
// panels, from the stored keys and from the ad requests. Three kinds of state meet here: the
// store, the statics that outlive a scene (ws, homechk, CheckNext), and the controller's own
// `panel` number, which decides where back leads. Tests that depend on a static set it before
// load(), because the menu acts on it as it starts. Buttons are mostly pressed by handler name,
// and the camera follows flags on its Animator.
TEST_F(MenuTest, FirstEntryShowsTheMainPanelWithNothingEarned) {
    load(1);
    start_game& m = menu();
    EXPECT_TRUE(shown(m.Start_game));
    EXPECT_FALSE(shown(m.gun_selection));
    EXPECT_FALSE(shown(m.level_select));
    EXPECT_FALSE(shown(m.loading));
    EXPECT_FALSE(shown(m.quit));
    EXPECT_FALSE(shown(m.SLpanel));
    EXPECT_EQ(text(m.totalCoins[0]), "0");
    ASSERT_EQ(m.levelscleared.size(), 3u);
    for (const auto& t : m.levelscleared) EXPECT_EQ(text(t), "0");
    EXPECT_EQ(start_game::ws, 0);
    EXPECT_TRUE(shown(m.gun[0]) && shown(m.gunspecs[0]));
    // Exactly one gun and its specs may be visible; either of them shown for guns 1 to 3 fails the
    // check.
    for (int k = 1; k < 4; ++k) EXPECT_FALSE(shown(m.gun[k]) || shown(m.gunspecs[k])) << k;
    EXPECT_FLOAT_EQ(engine->volume(), 1.0f);
    EXPECT_TRUE(shown(m.MusicOffBtn));
    EXPECT_FALSE(shown(m.MusicOnBtn));
    EXPECT_EQ(prefs->get_string(keys::mode), "free");
    EXPECT_EQ(prefs->get_int(keys::car), 1);
    EXPECT_EQ(m.panel, 1);
    EXPECT_EQ(text(m.FPSText), "FPS : 0.0");  // the first frame had no frame time yet
    frames(61);
    EXPECT_EQ(text(m.FPSText), "FPS : 60.0");
}

TEST_F(MenuTest, TheTopBannerComesAFewMillisecondsAfterTheStart) {
    // Asks for no frames after loading, so that the very first frame is the one under test.
    load(1, 0);
    const std::size_t before = ads.requests().size();
    // The wait begins during this frame, so although a 60th of a second is longer than 0.01 s, it
    // can end no sooner than the next frame.
    frames(1);
    EXPECT_EQ(ads.requests().size(), before);  // 0.01 s not yet over after the first frame's start
    frames(1);
    EXPECT_EQ(ads.requests().back(), "show-banner primary top standard");
}

TEST_F(MenuTest, SelectedGunSurvivesOnlyAfterAReturnThroughTheHomeButton) {
    struct Case {
        int homechk;
        int ws_after_entry;
    };
    for (const Case c : {Case{0, 0}, Case{1, 3}}) {
        SCOPED_TRACE(c.homechk);
        // Must come before the two assignments, as it would wipe them; it also clears what the
        // previous case left behind.
        reset_run_statics();
        pause_resume::homechk = c.homechk;
        start_game::ws = 3;
        load(1);
        // With homechk at 0 the selection falls back to gun 0; with 1 the gun chosen earlier, 3,
        // is kept.
        EXPECT_EQ(start_game::ws, c.ws_after_entry);
        EXPECT_TRUE(shown(menu().gun[c.ws_after_entry]));
        EXPECT_TRUE(shown(menu().gunspecs[c.ws_after_entry]));
    }
}

TEST_F(MenuTest, AfterTheNextButtonTheMenuOpensOnTheLevelListOnce) {
    // Stands for what pause_resume::next() leaves behind, without playing a level.
    pause_resume::CheckNext = 1;
    load(1);
    EXPECT_TRUE(shown(menu().level_select));
    EXPECT_FALSE(shown(menu().Start_game));
    EXPECT_FALSE(shown(menu().gun_selection));
    EXPECT_EQ(pause_resume::CheckNext, 0);
    // The state the gun panel's way in leaves, so that its back leads to the main panel.
    EXPECT_EQ(menu().panel, 4);
    // The flag was used up by the first entry, so a second entry in the same run opens on the main
    // panel.
    load(1);
    EXPECT_TRUE(shown(menu().Start_game));
    EXPECT_FALSE(shown(menu().level_select));
}

TEST_F(MenuTest, PanelsFollowTheNavigationButtons) {
    load(1);
    start_game& m = menu();
    press("start_game.level_selection");
    EXPECT_EQ(m.panel, 4);
    EXPECT_TRUE(shown(m.gun_selection));
    EXPECT_FALSE(shown(m.Start_game));
    press("start_game.wildWest");
    EXPECT_TRUE(shown(m.level_select));
    EXPECT_FALSE(shown(m.gun_selection));
    // The buttons do not move the camera themselves: they set this flag, and camera_views picks
    // the view to glide to from it.
    EXPECT_TRUE(m.cam->get<Animator>()->get_bool("toW"));
    press("start_game.backfromwildWest");
    EXPECT_FALSE(m.cam->get<Animator>()->get_bool("toW"));
    EXPECT_TRUE(shown(m.gun_selection));
    press("start_game.back");
    EXPECT_TRUE(shown(m.Start_game));
    EXPECT_FALSE(shown(m.gun_selection));
    EXPECT_EQ(m.panel, 4);  // back from the gun panel keeps its state: pressing again repeats it
    // Calls the handler on the controller directly instead of through press().
    m.back();
    EXPECT_TRUE(shown(m.Start_game));
    EXPECT_EQ(m.u, 1);
}

TEST_F(MenuTest, ArmoryViewComesAndGoesWithItsBar) {
    load(1);
    start_game& m = menu();
    // The bar is looked up by name, not through a start_game field. The pointer stays good because
    // this test does not load the scene again.
    GameObject* bar = engine->find("ArmoryBar");
    press("start_game.car_selection");
    EXPECT_EQ(m.panel, 2);
    EXPECT_TRUE(bar->shown());
    EXPECT_FALSE(shown(m.Start_game));
    // Shown within the press itself, before any frame; the frame below takes it away again.
    EXPECT_TRUE(shown(m.loading));
    frames(1);
    EXPECT_FALSE(shown(m.loading));  // the loading overlay only flashes
    EXPECT_TRUE(m.cam->get<Animator>()->get_bool("toM"));
    // Choosing car 2 stores the choice and moves from panel 2 to panel 3, so back then takes two
    // presses to reach the main panel.
    press_arg("start_game.car", "2");
    EXPECT_EQ(prefs->get_int(keys::car), 2);
    EXPECT_EQ(m.panel, 3);
    press("start_game.back");  // 3 -> 2: still in the armory
    EXPECT_EQ(m.panel, 2);
    EXPECT_TRUE(bar->shown());
    press("start_game.back");  // 2 -> 1: home
    EXPECT_EQ(m.panel, 1);
    EXPECT_TRUE(shown(m.Start_game));
    EXPECT_FALSE(bar->shown());
    EXPECT_FALSE(m.cam->get<Animator>()->get_bool("toM"));
}

TEST_F(MenuTest, CameraGlidesToTheViewItsFlagsAskFor) {
    load(1);
    start_game& m = menu();
    camera_views& views = *m.cam->get<camera_views>();
    EXPECT_EQ(views.wanted_view(), 0);
    // The camera starts on the main view without a glide, so the limit is far tighter than the
    // 0.01 allowed after the glide below.
    EXPECT_LT(glm::distance(m.cam->position(), views.main_position), 1e-4f);
    press("start_game.level_selection");
    press("start_game.wildWest");
    EXPECT_EQ(views.wanted_view(), 2);
    // Two seconds at 60 frames a second, enough for the glide to come within 0.01 of its goal.
    frames(120);
    EXPECT_LT(glm::distance(m.cam->position(), views.wild_west_position), 0.01f);
}

// Arrived, the camera holds still to the bit: the window keeps its 3D view only while it does.
TEST_F(MenuTest, AnArrivedCameraHoldsStill) {
    load(1);
    start_game& m = menu();
    // Frame times vary in a window, and with them each step of the glide.
    const float frame_times[] = {0.016f, 0.0171f, 0.0329f, 0.0158f, 0.05f, 0.0167f, 0.0163f};
    for (std::size_t i = 0; i < std::size(frame_times); ++i) {
        // Values copied before the frame are compared exactly afterwards, not within a tolerance:
        // even a last-bit drift in position or rotation counts as movement.
        const glm::vec3 was = m.cam->position();
        const glm::quat turned = m.cam->rotation();
        frames(1, frame_times[i]);
        EXPECT_EQ(m.cam->position(), was) << "frame " << i;
        EXPECT_EQ(m.cam->rotation(), turned) << "frame " << i;
    }
}

TEST_F(MenuTest, EnemyModeButtonLeavesForTheEnemyFlow) {
    load(1);
    Button& enemy = named_button("EnemyMode");
    ASSERT_TRUE(enemy.pressable());
    enemy.click();
    // The click only asks for the new scene; the frame carries the change out.
    frames(1);
    // The enemy scene may not be built into this test program. Then the button still works, and
    // the failed lookup is expected in the log.
    if (SceneRegistry::instance().find("enemy_preloader")) {
        EXPECT_EQ(engine->scene()->name(), "enemy_preloader");
    } else {
        EXPECT_TRUE(logged("no scene named \"enemy_preloader\""));
    }
}

TEST_F(MenuTest, QuitAsksFirstAndThenEndsTheApp) {
    load(1);
    press("start_game.quit_panel");
    EXPECT_TRUE(shown(menu().quit));
    press("start_game.quit_no");
    EXPECT_FALSE(shown(menu().quit));
    // Answering no must leave no quit request behind. A request only sets a flag, so the test can
    // go on and check the yes answer too.
    EXPECT_FALSE(engine->quit_requested());
    press("start_game.quit_panel");
    press("start_game.quit_yes");
    EXPECT_TRUE(engine->quit_requested());
}

}  // namespace
}  // namespace br::test
