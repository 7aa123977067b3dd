// The enemy level scene: level set-up from "CurrentLevel", the death count, the outcome and its
// panel.
#include <gtest/gtest.h>

#include "enemy_fixture.hpp"
#include "enemy_mode/EnemiesControl.hpp"
#include "enemy_mode/EnemyAI.hpp"
#include "enemy_mode/GameWinLooseManager.hpp"
#include "enemy_mode/Levelmanager.hpp"
#include "enemy_mode/ObjectLevelController.hpp"
#include "enemy_mode/OnScreenMsgController.hpp"
#include "enemy_mode/character/figure.hpp"
#include "enemy_mode/character/player_character.hpp"
#include "platform/engine/scheduler.hpp"
#include "platform/media/visual.hpp"
#include "progress/keys.hpp"

namespace br::test {
namespace {

// The accessors look their component up on every call instead of keeping it, so they still work
// after a test loads the scene again; live() throws when there is none.
class LevelSceneTest : public EnemyFlowTest {
protected:
    void start_level(int level) {
        // The level has to be stored before the load, because the player is already on that
        // level's start point when the load returns.
        prefs->set_int(keys::CurrentLevel, level);
        load("Scene 01");
        frames(1, 0.05f);  // the first frame hides the other set-ups and starts the chosen one
    }
    // Lists the enemies of the level that is set up now, so it needs start_level() first. The
    // pointers are not owned and must not be used after another load.
    std::vector<EnemyAI*> enemies() {
        std::vector<EnemyAI*> out;
        for (const ObjectRef& o : live<EnemiesControl>().Enemies->List_of_enemies)
            out.push_back(o->get<EnemyAI>());
        return out;
    }
    OnScreenMsgController& messages() { return live<OnScreenMsgController>(); }
    std::string counter() { return messages().EnemiesCount->text; }
    PlayerCharacter& player() { return live<PlayerCharacter>(); }
    // The result panel's buttons, reachable while the panel is still hidden.
    GameWinLooseManager& result_buttons() {
        return *messages().After_Game_Panel->get<GameWinLooseManager>();
    }
};

TEST_F(LevelSceneTest, OnlyTheChosenLevelIsSetUpAndThePlayerEndsOnItsRoot) {
    for (int n = 1; n <= 5; ++n) {
        prefs->set_int(keys::CurrentLevel, n);
        load("Scene 01");
        auto& levels = live<Levelmanager>();
        auto& starts = live<ObjectLevelController>();
        ASSERT_EQ(levels.List_of_Levels.size(), 5u);
        // Both components hold the same player object, so whichever places it last decides where
        // it stands.
        ASSERT_EQ(levels.Player, starts.PlayerPosition);
        // Levels count from 1 and lists from 0, hence n - 1. The load puts the player on the start
        // point, and the first frame then moves it to the level's root.
        EXPECT_EQ(levels.Player->position(), starts.PlayerStartPoints[n - 1]->position()) << n;
        frames(1);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(levels.List_of_Levels[i]->shown(), i == n - 1)
                << "level " << n << " root " << i;
            EXPECT_EQ(starts.PlayerStartPoints[i]->shown(), i == n - 1)
                << "level " << n << " start " << i;
        }
        ASSERT_TRUE(levels.Level);
        EXPECT_EQ(levels.Level->tag, "Level" + std::to_string(n));
        EXPECT_EQ(levels.Player->position(), levels.Level->position());
        // Shows that the two position checks are about different places, so the move in the first
        // frame really happened.
        EXPECT_NE(levels.Level->position(), starts.PlayerStartPoints[n - 1]->position());
        // Level n has n + 1 enemies: two on level 1, six on level 5.
        EXPECT_EQ(levels.GetEnemiesCount(), n + 1);
        EXPECT_EQ(counter(), "Enemies left : " + std::to_string(n + 1));
    }
}

TEST_F(LevelSceneTest, EachDeathIsCountedOnceDownToTheWin) {
    start_level(2);
    // The enemies still alive go on striking during the test, and a dead player would turn the
    // outcome into a loss.
    player().health = 1e6f;
    const std::vector<EnemyAI*> list = enemies();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(counter(), "Enemies left : 3");
    const char* after[] = {"Enemies left : 2", "Enemies left : 1", "Enemies left : 0"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->health = 0;
        run_seconds(2.4);  // several searches find it dead
        EXPECT_EQ(counter(), after[i]);
        EXPECT_EQ(live<EnemiesControl>().NoOfEnemies, 2 - static_cast<int>(i));
        // The flag marks an enemy as already counted. Its sound having played once after some four
        // searches shows that the later ones repeated nothing.
        EXPECT_TRUE(list[i]->DecrementedBefore);
        EXPECT_EQ(list[i]->Audio->plays(), 1);
        EXPECT_EQ(list[i]->Audio->clip, list[i]->Clip);
        EXPECT_EQ(messages().ScreenMessage->text, i + 1 < list.size() ? "" : "You Win");
    }
    EXPECT_TRUE(GameManager::Win_Game_Status);
}

TEST_F(LevelSceneTest, PlayerDeathIsReportedOncePerEnemyTargetingIt) {
    start_level(1);
    const std::vector<EnemyAI*> list = enemies();
    // Only an enemy that has the player as its target reports the death, so all of them must have
    // found it beforehand.
    for (EnemyAI* e : list) ASSERT_TRUE(e->target);
    // The routines running before the death are the baseline; each report adds one to them.
    const std::size_t searches = engine->scheduler().routine_count();
    // Set to true so that the false checked below can only come from the loss.
    GameManager::Win_Game_Status = true;
    player().health = 0;
    run_seconds(0.6);
    EXPECT_EQ(messages().ScreenMessage->text, "You Loose !");
    EXPECT_FALSE(GameManager::Win_Game_Status);
    // One result-panel sequence per report, and no more reports later.
    EXPECT_EQ(engine->scheduler().routine_count(), searches + list.size());
    // 2.6 s after the death the three-second waits are still running, so no sequence has ended and
    // a further report would raise the count.
    run_seconds(2.0);
    EXPECT_EQ(engine->scheduler().routine_count(), searches + list.size());
    for (EnemyAI* e : list) EXPECT_FALSE(e->target);
}

TEST_F(LevelSceneTest, ResultPanelOpensThreeSecondsAfterTheOutcome) {
    struct Case {
        bool win;
        int level;
    };
    for (const Case c : {Case{true, 4}, Case{false, 4}, Case{true, 5}}) {
        // The first case unlocks level 5, and the lost case on level 4 must not find that key left
        // behind.
        prefs->remove(keys::level_unlocked(c.level + 1));
        start_level(c.level);
        if (c.win) {
            // Counting from 0 through c.level makes c.level + 1 calls, one per enemy: five on
            // level 4. The count is lowered directly, without killing anyone.
            for (int i = 0; i <= c.level; ++i) live<EnemiesControl>().DecrementEnemie();
        } else {
            player().health = 0;
            run_seconds(0.5);  // the next search reports it
        }
        OnScreenMsgController& m = messages();
        ASSERT_EQ(m.ScreenMessage->text, c.win ? "You Win" : "You Loose !");
        // A loss may have been reported up to 0.5 s before this point, so it is at most 2.9 s old
        // after this wait; 0.7 s later either outcome is at least 3.1 s old.
        run_seconds(2.4);
        EXPECT_FALSE(m.After_Game_Panel->shown());
        run_seconds(0.7);
        EXPECT_TRUE(m.After_Game_Panel->shown());
        EXPECT_EQ(m.Win_Game_Panel->shown(), c.win);
        EXPECT_EQ(m.Loose_Game_Panel->shown(), !c.win);
        // A win opens the next level, even past the last one; a loss writes nothing.
        EXPECT_EQ(prefs->has(keys::level_unlocked(c.level + 1)), c.win) << c.level;
        // A key that was never written reads as 0.
        EXPECT_EQ(prefs->get_int(keys::level_unlocked(c.level + 1)), c.win ? 1 : 0);
    }
}

TEST_F(LevelSceneTest, WinThenLossWithinThreeSecondsOpensTheLostContentBothTimes) {
    start_level(1);
    for (int i = 0; i < 2; ++i) live<EnemiesControl>().DecrementEnemie();
    ASSERT_EQ(messages().ScreenMessage->text, "You Win");
    run_seconds(1.0);
    // The player dies while the win's wait is still running, so two waits overlap.
    player().health = 0;
    run_seconds(0.6);
    ASSERT_EQ(messages().ScreenMessage->text, "You Loose !");
    run_seconds(1.5);  // the win's wait is over
    OnScreenMsgController& m = messages();
    // What the panel shows is decided when a wait ends, by the outcome standing at that moment:
    // the win's own wait opens the lost content and unlocks nothing.
    EXPECT_TRUE(m.Loose_Game_Panel->shown());
    EXPECT_FALSE(m.Win_Game_Panel->shown());
    EXPECT_FALSE(prefs->has(keys::level_unlocked(2)));
    // Hidden by hand so that the second opening can be told from the first.
    m.After_Game_Panel->set_shown(false);
    m.Loose_Game_Panel->set_shown(false);
    // The death came 1.0 s after the win and was reported within about 0.5 s, so the loss's wait
    // ends by about 4.5 s; this run reaches 4.6 s.
    run_seconds(1.5);  // the loss's own wait is over
    EXPECT_TRUE(m.After_Game_Panel->shown());
    EXPECT_TRUE(m.Loose_Game_Panel->shown());
}

TEST_F(LevelSceneTest, ResultButtonsReplayOrGoBackOnTheChosenPanel) {
    start_level(3);
    for (int i = 0; i < 4; ++i) live<EnemiesControl>().DecrementEnemie();
    run_seconds(3.1);
    result_buttons().Restart_Level();
    // The button only asks for the load; the frames carry it out and then run the new scene's
    // first frame, which sets the level up.
    frames(3);
    EXPECT_EQ(engine->scene()->name(), "Scene 01");
    EXPECT_EQ(prefs->get_int(keys::CurrentLevel), 3);
    EXPECT_EQ(prefs->get_int(keys::level_unlocked(4)), 1);
    EXPECT_EQ(live<Levelmanager>().Level->tag, "Level3");
    EXPECT_EQ(counter(), "Enemies left : 4");
    // The buttons are looked up again because the earlier ones belonged to the scene that was
    // replaced.
    result_buttons().Set_Panel_Selection_state(1);
    EXPECT_EQ(GameManager::In_Level_Panel_Selection, 1);
    frames(1);
    EXPECT_EQ(engine->scene()->name(), "starterMenueScene");
}

TEST_F(LevelSceneTest, ResultPanelLeadsBackToTheBottleGameMenu) {
    start_level(1);
    result_buttons().open_bottle_menu();
    frames(1);
    EXPECT_EQ(engine->scene()->index(), 1);
}

// The shirt colour of a character's figure (its "Body" part).
glm::vec4 shirt_of(const Character& c) {
    // Without a figure or a "Body" part the result is -1 in every channel, which equals no real
    // shirt colour.
    const GameObject* body = c.figure ? c.figure->object().find_child("Body") : nullptr;
    return body ? body->get<Visual>()->color : glm::vec4(-1.0f);
}

TEST_F(LevelSceneTest, EveryoneIsAFigureAndEachLevelsGangWearsItsOwnColours) {
    std::vector<glm::vec4> gang_shirts;
    for (int n = 1; n <= 5; ++n) {
        start_level(n);
        ASSERT_TRUE(player().figure) << n;
        const glm::vec4 sheriff = shirt_of(player());
        const auto list = enemies();
        ASSERT_FALSE(list.empty());
        for (EnemyAI* e : list) {
            ASSERT_TRUE(e->figure) << n;
            EXPECT_NE(shirt_of(*e), sheriff) << "level " << n;
            // One gang, one colour, a little lighter or darker per man.
            const glm::vec4 first = shirt_of(*list[0]);
            // A lighter or darker shade scales the channels alike, so both ratios agree: 0.44 /
            // 0.40 and 0.22 / 0.20 are both 1.1. This needs red and green of the first shirt to be
            // above zero.
            const float r = shirt_of(*e).r / first.r, g = shirt_of(*e).g / first.g;
            EXPECT_NEAR(r, g, 1e-3f) << "level " << n;
        }
        gang_shirts.push_back(shirt_of(*list[0]));
    }
    // Starting b after a compares each pair of gangs once, ten pairs for five levels.
    for (std::size_t a = 0; a < gang_shirts.size(); ++a)
        for (std::size_t b = a + 1; b < gang_shirts.size(); ++b)
            EXPECT_NE(gang_shirts[a], gang_shirts[b]) << "levels " << a + 1 << " and " << b + 1;
}

}  // namespace
}  // namespace br::test
