// The level list in the real menu: locks, colours and stars by progress, choosing a level, buying
// the next one open, the remote unlock setting and the tiles beyond the last level.
#include <gtest/gtest.h>

#include "menu/coming_soon.hpp"
#include "menu_fixture.hpp"
#include "platform/engine/registry.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {
namespace {

// Runs the level list against saved progress: a test writes the cleared count and star records to
// the store, loads the menu scene, and reads the result back from the live components. The two
// helpers boil a level's widgets down to a short string, so one comparison covers its stars, or
// its colour, lock and button together. Progress is seeded before the load, while the remote
// setting is changed on the menu component afterwards. Tests that loop over cases load the scene
// again on each pass and share one store, so whatever a pass depends on is written anew.
class LevelListTest : public MenuTest {
protected:
    // Level n's star displays as "0".."3" for the one shown, "?" when not exactly one is shown.
    std::string stars_shown(int n) {
        unlocking_level& l = levels();
        // Level 1 has stars too, so these arrays start at level 1: level 6 reads entry 5.
        const std::size_t k = static_cast<std::size_t>(n - 1);
        const bool on[] = {shown(l.no_star[k]), shown(l.one_star[k]), shown(l.two_star[k]),
                           shown(l.three_star[k])};
        std::string which = "?";
        int count = 0;
        for (int s = 0; s < 4; ++s)
            if (on[s]) {
                ++count;
                which = std::to_string(s);
            }
        // With no display or several displays shown the answer is "?"; `which` alone would hide an
        // overlap by keeping the last one found.
        return count == 1 ? which : "?";
    }
    // Level n (n >= 2): its colour, and whether it is open (no lock, interactable).
    std::string tile(int n) {
        unlocking_level& l = levels();
        // Locks and list buttons start at level 2, so level 6 reads entry 4. Passing 1 would wrap
        // the unsigned index to a huge value.
        const std::size_t k = static_cast<std::size_t>(n - 2);
        const bool open = !shown(l.lock_btn[k]) && l.btn[k]->interactable;
        // Both states are tested in full instead of one being the opposite of the other, so a lock
        // shown over an interactable button reads "mixed" and fails either expectation.
        const bool locked = shown(l.lock_btn[k]) && !l.btn[k]->interactable;
        return sprite_of(l.btn[k]) + (open ? " open" : locked ? " locked" : " mixed");
    }
};

TEST_F(LevelListTest, LocksColoursAndStarsFollowTheClearedCount) {
    prefs->set_int(keys::level_complete, 5);
    // Covers each star count from 0 to 3, including a cleared level with no stars.
    const int stars[] = {3, 2, 1, 0, 3};
    for (int n = 1; n <= 5; ++n) prefs->set_int(keys::stars(n), stars[n - 1]);
    prefs->set_int(keys::stars(6), 3);  // not cleared yet: not shown
    load(1);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(stars_shown(n), std::to_string(stars[n - 1])) << n;
    // Level 6 has a record of 3 but only five levels are cleared, so "0" here shows that the
    // cleared count decides whether a record is used.
    for (int n = 6; n <= 30; ++n) EXPECT_EQ(stars_shown(n), "0") << n;
    for (int n = 2; n <= 5; ++n) EXPECT_EQ(tile(n), "green open") << n;
    // With 5 cleared, level 6 is the next to play: open, but in its own colour. From level 7 on
    // the tiles are locked.
    EXPECT_EQ(tile(6), "blue open");
    for (int n = 7; n <= 30; ++n) EXPECT_EQ(tile(n), "red locked") << n;
}

TEST_F(LevelListTest, FreshProgressOpensOnlyLevelOne) {
    load(1);
    for (int n = 2; n <= 30; ++n) EXPECT_EQ(tile(n), "red locked") << n;
    // Level 1 has no entry in the arrays that tile() reads, so its button is looked up by name.
    EXPECT_TRUE(named_button("Level1").interactable);
    // Entry k offers level k + 2, so with nothing cleared only entry 0, for level 2, may show.
    EXPECT_TRUE(shown(menu().levelpurchasebtns[0]));
    for (std::size_t k = 1; k < 20; ++k) EXPECT_FALSE(shown(menu().levelpurchasebtns[k])) << k;
}

TEST_F(LevelListTest, StarRecordsOutsideZeroToThreeShowNoStars) {
    // Both levels must count as cleared, or their stars would read "0" whatever the records held.
    prefs->set_int(keys::level_complete, 2);
    prefs->set_int(keys::stars(1), 7);
    prefs->set_int(keys::stars(2), -1);
    load(1);
    EXPECT_EQ(stars_shown(1), "0");
    EXPECT_EQ(stars_shown(2), "0");
}

TEST_F(LevelListTest, HandEditedProgressBeyondTheListDoesNotBreakTheMenu) {
    // One value below zero, one past the last unlock button but inside the 30 levels, and one past
    // the list itself.
    for (int cleared : {-3, 25, 40}) {
        SCOPED_TRACE(cleared);
        prefs->set_int(keys::level_complete, cleared);
        load(1, 2);
        EXPECT_TRUE(shown(menu().Start_game));
    }
    // Reads the scene left by the last pass, with 40 cleared.
    EXPECT_EQ(tile(30), "green open");  // every tile open; none is the next level to play
}

TEST_F(LevelListTest, UnlockingWithCoinsNeedsMoreThanTwoHundred) {
    struct Case {
        int balance;
        int cleared_after;
        int balance_after;
        bool coin_panel;
    };
    // The price is 200 but the balance must be above it: 200 buys nothing and brings up the coin
    // panel, 201 buys level 2 and leaves 1.
    for (const Case c : {Case{200, 0, 200, true}, Case{201, 1, 1, false}}) {
        SCOPED_TRACE(c.balance);
        reset_run_statics();
        prefs->set_int(keys::level_complete, 0);
        prefs->set_int(keys::Tcoins, c.balance);
        load(1);
        // press() accepts only a pressable button and fails the test otherwise, so the panels are
        // opened in the order a player would.
        press("start_game.level_selection");
        press("start_game.wildWest");
        press("start_game.levelunlockwithcoins");
        EXPECT_EQ(prefs->get_int(keys::level_complete), c.cleared_after);
        EXPECT_EQ(prefs->get_int(keys::Tcoins), c.balance_after);
        EXPECT_EQ(shown(menu().purchasingPanel), c.coin_panel);
        // The store is checked straight after the press; the coin label and the tiles are checked
        // once a frame has run.
        frames(1);
        EXPECT_EQ(text(menu().totalCoins[0]), std::to_string(c.balance_after));
        EXPECT_EQ(tile(2), c.coin_panel ? "red locked" : "blue open");
        // The next level's unlock button takes over.
        EXPECT_EQ(shown(menu().levelpurchasebtns[1]), !c.coin_panel);
    }
}

TEST_F(LevelListTest, UnlockButtonIsOfferedUpToLevelTwentyOne) {
    // Entry 19 belongs to level 21. The -1 matches no k, so with 20 cleared every button is
    // expected to be hidden.
    for (const auto& [cleared, entry] : {std::pair{19, 19}, std::pair{20, -1}}) {
        SCOPED_TRACE(cleared);
        prefs->set_int(keys::level_complete, cleared);
        load(1);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(shown(menu().levelpurchasebtns[static_cast<std::size_t>(k)]), k == entry)
                << k;
    }
}

TEST_F(LevelListTest, RemoteSettingOpensTheFirstLockedLevelOnceWhenProgressReachesIt) {
    struct Case {
        int cleared;
        int cleared_after;
    };
    // The setting used below is 6, so only a count of 4 moves, to 5, which opens level 6. A count
    // of 3 is one level short and 5 is already there.
    for (const Case c : {Case{4, 5}, Case{3, 3}, Case{5, 5}}) {
        SCOPED_TRACE(c.cleared);
        reset_run_statics();
        prefs->set_int(keys::level_complete, c.cleared);
        load(1);
        menu().RemoteLevelUnlock = 6;  // as a remote setting arriving while the menu is up
        // Counted after the load so that only lines from the next three frames matter: a single
        // new line proves the unlock does not repeat every frame.
        const std::size_t log_before = engine->log().lines().size();
        frames(3);
        EXPECT_EQ(prefs->get_int(keys::level_complete), c.cleared_after);
        const bool opened = c.cleared_after != c.cleared;
        EXPECT_EQ(engine->log().lines().size() - log_before, opened ? 1u : 0u);
        if (!opened) continue;
        EXPECT_TRUE(logged("<color=lime>5 <----- </color>"));
        EXPECT_FALSE(shown(menu().levellocks[4]));
        EXPECT_EQ(tile(6), "blue open");
        EXPECT_EQ(start_game::CheckStageUnlockedFromRemote, 0);
    }
}

TEST_F(LevelListTest, RemoteSettingInTheSceneFromTheStartOpensTheLevelQuietly) {
    prefs->set_int(keys::level_complete, 4);
    // No frame has run yet, so the setting is in place before the menu's start. Progress still
    // goes from 4 to 5, but without the log line of the previous test.
    load(1, 0);
    menu().RemoteLevelUnlock = 6;
    frames(2);
    EXPECT_EQ(prefs->get_int(keys::level_complete), 5);
    EXPECT_FALSE(logged("<color=lime>5 <----- </color>"));
    EXPECT_EQ(tile(6), "blue open");  // the level list drew after the menu's start
}

TEST_F(LevelListTest, ShippedRemoteSettingNeverChangesProgress) {
    // Nothing is set here: the values below are the scene's own, and five frames give the
    // per-frame check several chances to act on them.
    load(1, 5);
    EXPECT_EQ(menu().RemoteLevelUnlock, 1);
    EXPECT_EQ(menu().RemotePumpGunUnlock, 0);
    EXPECT_EQ(menu().RemoteShotGunlUnlock, 0);
    EXPECT_EQ(prefs->get_int(keys::level_complete), 0);
}

TEST_F(LevelListTest, ChoosingALevelHandsItOverAndLoadsTheGameplayScene) {
    prefs->set_int(keys::level_complete, 6);
    load(1, 3);  // past the menu's own first banner
    press("start_game.level_selection");
    press("start_game.wildWest");
    // Requests made before the click are skipped, so the list below begins with what choosing the
    // level caused.
    const std::size_t ads_before = ads.requests().size();
    // With 6 cleared, level 7 is the next one and its button is open.
    ASSERT_TRUE(named_button("Level7").pressable());
    named_button("Level7").click();
    EXPECT_EQ(prefs->get_string(keys::level_name), "level_7");
    EXPECT_EQ(prefs->get_int(keys::level_num), 7);
    EXPECT_EQ(prefs->events().back(), "7 LevelStart|Level7=7|Level : 7=7");
    EXPECT_TRUE(shown(menu().loading));
    EXPECT_FALSE(shown(menu().level_select));
    EXPECT_EQ(engine->scene()->index(), 1);  // not in the same frame
    // The click only asks for the scene; this frame carries out the load.
    frames(1);
    const std::vector<std::string> asked(ads.requests().begin() + static_cast<long>(ads_before),
                                         ads.requests().end());
    // At least three, not exactly: only the first three requests and their order are fixed here.
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0], "hide-banner primary");
    EXPECT_EQ(asked[1], "destroy-banner primary");
    EXPECT_EQ(asked[2], "show-interstitial default");
    // Scene 2 is checked only when this test program has it registered.
    if (SceneRegistry::instance().find(2)) {
        EXPECT_EQ(engine->scene()->index(), 2);
    }
}

TEST_F(LevelListTest, TilesBeyondTheLastLevelSayComingSoonAndLoadNothing) {
    prefs->set_int(keys::level_complete, 20);
    load(1);
    EXPECT_EQ(tile(21), "blue open");
    press("start_game.level_selection");
    press("start_game.wildWest");
    coming_soon& note = live<coming_soon>();
    EXPECT_FALSE(note.message->object().shown());
    ASSERT_TRUE(named_button("Level21").pressable());
    named_button("Level21").click();
    EXPECT_TRUE(note.message->object().shown());
    EXPECT_EQ(note.message->text, "Coming soon");
    EXPECT_EQ(note.last_level, 21);
    EXPECT_TRUE(shown(menu().level_select));
    // A requested load would take effect in this frame, so the scene index is checked after it,
    // along with the pending flag.
    frames(1);
    EXPECT_EQ(engine->scene()->index(), 1);
    EXPECT_FALSE(engine->load_pending());
    // Together with the frame above, the message has 126 frames to disappear.
    frames(125);
    EXPECT_FALSE(note.message->object().shown());
}

}  // namespace
}  // namespace br::test
