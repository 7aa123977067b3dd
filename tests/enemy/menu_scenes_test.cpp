// The enemy flow's preloader and menu scene: panels, unlock keys, and choosing a level.
#include <gtest/gtest.h>

#include <optional>

#include "enemy_fixture.hpp"
#include "enemy_mode/LevelSelectionmanager.hpp"
#include "enemy_mode/LevelUnlocker.hpp"
#include "enemy_mode/MainSelectionMenuePanel.hpp"
#include "platform/ui/lock_badge.hpp"
#include "progress/keys.hpp"

namespace br::test {
namespace {

class MenuSceneTest : public EnemyFlowTest {
protected:
    MainSelectionMenuePanel& menu() { return live<MainSelectionMenuePanel>(); }
    // A reference into the live scene's component, so it must be asked for again after each load.
    std::vector<Ref<Button>>& level_buttons() { return live<LevelUnlocker>().List_of_LevelButtons; }
};

TEST_F(MenuSceneTest, PreloaderOpensTheMenuAfterFourSeconds) {
    load("enemy_preloader");
    // Checks either side of the four seconds: the preloader is still up at 3.9 s and the menu has
    // replaced it at 4.1 s.
    run_seconds(3.9);
    EXPECT_EQ(engine->scene()->name(), "enemy_preloader");
    run_seconds(0.2);
    EXPECT_EQ(engine->scene()->name(), "starterMenueScene");
}

TEST_F(MenuSceneTest, OpensOnThePanelTheSharedChoiceNames) {
    struct Case {
        int choice;
        bool main_shown, levels_shown;
    };
    // Any other value leaves the panels as the scene sets them up: main menu up.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{7, true, false}}) {
        // Set before the load, because the menu reads the shared choice while it starts. The loop
        // also shows that a new load picks its panel afresh and not from the case before.
        GameManager::In_Level_Panel_Selection = c.choice;
        load("starterMenueScene");
        frames(1);
        EXPECT_EQ(menu().MainMenuePanel->shown(), c.main_shown) << c.choice;
        EXPECT_EQ(menu().LevelPanel->shown(), c.levels_shown) << c.choice;
    }
}

TEST_F(MenuSceneTest, PlayShowsTheLevelsAndBackReturnsWithItsLogLine) {
    load("starterMenueScene");
    frames(1);
    menu().PlayGame();
    // The shared choice moves together with the panels, so a later load of the menu opens on the
    // panel left last.
    EXPECT_EQ(GameManager::In_Level_Panel_Selection, 1);
    EXPECT_TRUE(menu().LevelPanel->shown());
    EXPECT_FALSE(menu().MainMenuePanel->shown());
    // Opening the levels logs nothing, so the line found after going back can only come from
    // Got_Main_Menue.
    EXPECT_TRUE(engine->log().lines().empty());
    menu().Got_Main_Menue();
    EXPECT_EQ(GameManager::In_Level_Panel_Selection, 0);
    EXPECT_TRUE(menu().MainMenuePanel->shown());
    EXPECT_FALSE(menu().LevelPanel->shown());
    ASSERT_FALSE(engine->log().lines().empty());
    EXPECT_EQ(engine->log().lines().back(), "back button called");
}

TEST_F(MenuSceneTest, UnlockKeysOpenAndLockTheLevelButtons) {
    // The scene sets up the first button open and the others locked.
    struct Case {
        int level;
        // Empty means the key is not stored at all, which differs from a stored 0: level 1 opens
        // without a key but is locked by a 0.
        std::optional<int> stored;
        bool pressable;
    };
    const Case cases[] = {
        {1, std::nullopt, true},  // first run: level 1 is stored as open
        {1, 0, false},
        {1, 2, true},  // neither 0 nor 1: as set up
        {2, std::nullopt, false},
        {2, 1, true},
        {3, 2, false},  // as set up
        {5, 1, true},
    };
    for (const Case& c : cases) {
        // All five keys go first, so a case sees only its own value and not what an earlier case
        // or the first-run step stored.
        for (int level = 1; level <= 5; ++level) prefs->remove(keys::level_unlocked(level));
        if (c.stored) prefs->set_int(keys::level_unlocked(c.level), *c.stored);
        load("starterMenueScene");
        frames(1);
        ASSERT_EQ(level_buttons().size(), 5u);
        const Ref<Button>& button = level_buttons()[c.level - 1];
        EXPECT_EQ(button->interactable, c.pressable)
            << "level " << c.level << " stored " << c.stored.value_or(-1);
        // A locked level shows its padlock, an open one does not (it follows within a frame).
        menu().PlayGame();
        frames(1);
        const LockBadge* badge = button->object().get<LockBadge>();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->badge->shown(), !c.pressable) << "level " << c.level;
        // Only a missing level 1 key is filled in with 1. Its own stored 0 or 2 is kept, and in
        // the cases for other levels the key was just removed, so it reads 1.
        EXPECT_EQ(prefs->get_int(keys::level_unlocked(1)),
                  c.level == 1 && c.stored ? *c.stored : 1);
    }
}

TEST_F(MenuSceneTest, ChoosingALevelStoresItAndShowsLoadingUntilTheLevelScene) {
    prefs->set_int(keys::level_unlocked(3), 1);
    GameManager::In_Level_Panel_Selection = 1;
    load("starterMenueScene");
    frames(1);
    Button& third = *level_buttons()[2];
    ASSERT_TRUE(third.pressable());
    auto& selection = live<LevelSelectionmanager>();
    // Pressing and loading both finish within one frame, and afterwards the menu is gone. The
    // loading panel can only be seen from inside, by a listener, which runs after the button's own
    // bindings have shown it.
    bool loading_shown_in_the_frame = false;
    third.add_listener([&] { loading_shown_in_the_frame = selection.LoadingPanel->shown(); });
    // Queued so that the click happens inside the frame, as a real press does. The captured button
    // has to stay alive until that frame runs.
    engine->queue_input([&third] { third.click(); });
    frames(1);
    EXPECT_TRUE(loading_shown_in_the_frame);
    EXPECT_EQ(prefs->get_int(keys::CurrentLevel), 3);
    EXPECT_EQ(engine->scene()->name(), "Scene 01");
}

}  // namespace
}  // namespace br::test
