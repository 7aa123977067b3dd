// The character layer on tiny scenes: walking, striking, chasing, and the enemy's target search.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_fixture.hpp"
#include "enemy_mode/character/melee_enemy.hpp"
#include "enemy_mode/character/player_character.hpp"

namespace br::test {
namespace {

// Records the two hook points of the target search.
class HookedEnemy : public MeleeEnemy {
    BR_CLASS_NAME(HookedEnemy)
public:
    // Both counters only ever grow, so a test compares a running total or remembers an earlier
    // value and checks the difference.
    int dead_searches = 0;
    int alive_questions = 0;
    // The copy takes over both counters at their current values; a clone does not start from zero.
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<HookedEnemy>(*this);
    }

protected:
    void on_dead_search_step() override { ++dead_searches; }
    // Counts the question and leaves the answer to MeleeEnemy, so the counting does not change
    // whom the enemy goes for.
    bool is_target_alive() override {
        ++alive_questions;
        return MeleeEnemy::is_target_alive();
    }
};

class CharacterTest : public EnemyFlowTest {
protected:
    // Tag and position are in place before the component is added, so PlayerCharacter can rely on
    // them from its first moment.
    PlayerCharacter& add_player(Vec3 at = Vec3(0.0f)) {
        GameObject& o = engine->create("Player");
        o.tag = "Player";
        o.local_position = at;
        return o.add<PlayerCharacter>();
    }
    HookedEnemy& add_enemy(Vec3 at, GameObject* group = nullptr) {
        GameObject& o = engine->create("Enemy", group);
        o.local_position = at;
        return o.add<HookedEnemy>();
    }
    float distance(const Component& a, const Component& b) const {
        return flat_distance(a.object().position(), b.object().position());
    }
    // Holds the axes for `s` seconds (the engine clears them after every frame).
    void hold_axes(const char* x_name, float x, const char* y_name, float y, double s) {
        // The microsecond taken off absorbs rounding in the summed frame times: 1.0 s is 20 frames
        // of 0.05 s, and a sum landing just under 1.0 would otherwise cost a 21st frame.
        const double until = engine->time() + s - 1e-6;
        while (engine->time() < until) {
            engine->set_axis(x_name, x);
            engine->set_axis(y_name, y);
            engine->frame(0.05f);
        }
    }
};

TEST_F(CharacterTest, PlayerWalksByTheAxesAtItsSpeed) {
    struct Case {
        const char* x_axis;
        float x;
        const char* y_axis;
        float y;
        Vec3 moved;  // after one second at 4.5 m/s
    };
    // Full stick on both axes has length sqrt(2), but the speed stays 4.5 m/s, so each axis gets
    // 4.5 / 1.414, about 3.18 m in the second.
    const float diagonal = 4.5f / std::sqrt(2.0f);
    // Only inputs longer than a full stick are shortened; half a stick gives 0.5 * 4.5 = 2.25 m.
    const Case cases[] = {
        {"Horizontal", 1, "Vertical", 0, {4.5f, 0, 0}},
        {"Horizontal", 0, "Vertical", -1, {0, 0, -4.5f}},
        {"Horizontal", 1, "Vertical", 1, {diagonal, 0, diagonal}},
        {"Horizontal", 0.5f, "Vertical", 0, {2.25f, 0, 0}},
        {"Mouse X", 3, "Mouse Y", 0, {4.5f, 0, 0}},  // script input, clamped to a full stick
    };
    for (const Case& c : cases) {
        PlayerCharacter& p = add_player(Vec3(1, 0, 1));
        frames(1);
        hold_axes(c.x_axis, c.x, c.y_axis, c.y, 1.0);
        const Vec3 moved = p.object().position() - Vec3(1, 0, 1);
        EXPECT_NEAR(moved.x, c.moved.x, 1e-3) << c.x_axis << " " << c.x;
        EXPECT_NEAR(moved.z, c.moved.z, 1e-3) << c.y_axis << " " << c.y;
        // The old player goes before the next case adds its own, so no two players walk by the
        // same axes.
        engine->destroy(p.object());
        frames(1);
    }
}

TEST_F(CharacterTest, PlayerStaysInItsArenaAndStopsWhenDead) {
    PlayerCharacter& p = add_player(Vec3(40, 0, 0));
    frames(1);
    // Ten diagonal seconds cover about 31.8 m per axis, so arena_half_size has to be below that
    // for the walk to end at the edge.
    hold_axes("Horizontal", 1, "Vertical", -1, 10.0);
    // The arena is centred on the player's starting place, not on the world's origin: x is bounded
    // around 40 and z around 0.
    EXPECT_NEAR(p.object().position().x, 40 + p.arena_half_size, 1e-4);
    EXPECT_NEAR(p.object().position().z, -p.arena_half_size, 1e-4);
    p.health = 0;
    const Vec3 before = p.object().position();
    hold_axes("Horizontal", -1, "Vertical", 0, 1.0);
    EXPECT_EQ(p.object().position(), before);
}

TEST_F(CharacterTest, StrikeHitsWhatIsInReachAndInFrontOnItsCooldown) {
    PlayerCharacter& p = add_player();
    // The enemy ahead is also the nearest (1.5 m against 1.8 m and 3 m), so even a turn towards
    // the nearest leaves the player facing +z with the second enemy at its back.
    HookedEnemy& ahead = add_enemy({0, 0, 1.5f});
    HookedEnemy& behind = add_enemy({0, 0, -1.8f});
    HookedEnemy& far = add_enemy({3, 0, 0});
    for (HookedEnemy* e : {&ahead, &behind, &far}) e->move_speed = 0;
    frames(1);
    p.attack();
    p.attack();  // inside the cooldown: no second strike
    EXPECT_FLOAT_EQ(ahead.health, 100 - p.attack_damage);
    EXPECT_FLOAT_EQ(behind.health, 100);
    EXPECT_FLOAT_EQ(far.health, 100);
    // One frame of 0.05 s beyond the cooldown keeps the next strike clear of the exact boundary.
    run_seconds(p.attack_cooldown + 0.05);
    p.attack();
    EXPECT_FLOAT_EQ(ahead.health, 100 - 2 * p.attack_damage);
}

TEST_F(CharacterTest, AttackKeyStrikesTurningToTheNearestAndDeadPlayersDoNotStrike) {
    PlayerCharacter& p = add_player();
    HookedEnemy& side = add_enemy({-1.2f, 0, 0});
    side.move_speed = 0;
    frames(1);
    engine->set_axis("Attack", 1);  // the attack key, as the window feeds it
    frames(1);
    EXPECT_FLOAT_EQ(side.health, 100 - p.attack_damage);
    // The player starts out facing +z, so a forward x of -1 means it made a quarter turn towards
    // the enemy at x = -1.2.
    EXPECT_NEAR(p.object().forward().x, -1.0f, 1e-4);
    // This wait has to outlast attack_cooldown; otherwise the missing second strike would say
    // nothing about the player being dead.
    run_seconds(1.0);
    p.health = 0;
    p.attack();
    EXPECT_FLOAT_EQ(side.health, 100 - p.attack_damage);
}

TEST_F(CharacterTest, EnemyChasesOnlyWhatItCanSee) {
    struct Case {
        float start;    // metres from the player
        float end_max;  // farthest it may stand after 8 s
        float end_min;
    };
    // From 5 m and 13 m the enemy closes in and stops 1.0 to 1.5 m away; from 20 m it must stay
    // where it is, give or take a centimetre.
    const Case cases[] = {{5.0f, 1.5f, 1.0f}, {13.0f, 1.5f, 1.0f}, {20.0f, 20.01f, 19.99f}};
    for (const Case& c : cases) {
        for (GameObject* o : engine->all_objects()) engine->destroy(*o);
        frames(1);
        PlayerCharacter& p = add_player();
        // A player killed during the 8 s would be dropped as a target and the chase would end
        // early.
        p.health = 1e6f;
        HookedEnemy& e = add_enemy({c.start, 0, 0});
        run_seconds(8.0);
        EXPECT_LE(distance(p, e), c.end_max) << c.start;
        EXPECT_GE(distance(p, e), c.end_min) << c.start;
    }
}

TEST_F(CharacterTest, EnemyStrikesAfterItsWindupThenOnItsCooldown) {
    PlayerCharacter& p = add_player();
    HookedEnemy& e = add_enemy({1.0f, 0, 0});
    frames(1);  // start: the first search finds the player
    ASSERT_TRUE(e.target);
    // Each strike costs 5 health. The check at 0.3 s falls inside the wind-up, and the later ones
    // are 1.5 s apart with exactly one strike between neighbours.
    const struct {
        double at;
        float health;
    } checks[] = {{0.3, 100}, {0.6, 95}, {2.1, 90}, {3.6, 85}};
    // Counts the frame already run above, so the first run lasts 0.3 - 0.05 = 0.25 s.
    double now = 0.05;
    for (const auto& c : checks) {
        run_seconds(c.at - now);
        now = c.at;
        EXPECT_FLOAT_EQ(p.health, c.health) << "at " << c.at << " s";
    }
}

TEST_F(CharacterTest, SearchAsksTheAliveHookWhileAliveAndTheDeathHookOnceDead) {
    PlayerCharacter& p = add_player();
    HookedEnemy& e = add_enemy({10, 0, 0});
    run_seconds(2.2);  // searches at 0.05, 0.55, 1.05, 1.55, 2.05
    EXPECT_EQ(e.alive_questions, 5);
    EXPECT_EQ(e.dead_searches, 0);
    e.health = 0;
    // Searches at 2.55, 3.05, 3.55 and 4.05 s fall into this stretch, and all four go to the death
    // hook.
    run_seconds(2.0);
    EXPECT_EQ(e.alive_questions, 5);
    EXPECT_EQ(e.dead_searches, 4);
    EXPECT_FALSE(e.target);
    EXPECT_TRUE(e.object().shown());  // the body stays a while after death
    EXPECT_FLOAT_EQ(p.health, 100);
}

TEST_F(CharacterTest, DeadTargetIsDroppedAndNotTakenAgain) {
    PlayerCharacter& p = add_player();
    HookedEnemy& e = add_enemy({1, 0, 0});
    frames(1);
    ASSERT_TRUE(e.target);
    p.health = 0;
    // Longer than the 0.5 s between searches, so at least one search meets the dead player.
    run_seconds(0.6);
    EXPECT_FALSE(e.target);
    const int asked = e.alive_questions;
    run_seconds(2.0);
    EXPECT_FALSE(e.target);
    EXPECT_EQ(e.alive_questions, asked + 4);  // still asked, but with no target
}

TEST_F(CharacterTest, DeadBodyIsHiddenAfterItsDeathWasSearched) {
    add_player().health = 1e6f;
    HookedEnemy& e = add_enemy({3, 0, 0});
    e.corpse_seconds = 1.0f;
    frames(1);
    // Health below zero counts as dead just as zero does.
    e.health = -20;
    run_seconds(0.9);
    EXPECT_TRUE(e.object().shown());
    // Now 1.6 s after the death, past corpse_seconds; at one search per half second, at least two
    // have found the enemy dead.
    run_seconds(0.7);
    EXPECT_FALSE(e.object().shown());
    EXPECT_GE(e.dead_searches, 2);
}

TEST_F(CharacterTest, EnemiesOfOneGroupKeepApart) {
    add_player().health = 1e6f;
    GameObject& group = engine->create("Group");
    // The two start 0.2 m apart, on either side of the line to the player, and both chase the same
    // target.
    HookedEnemy& a = add_enemy({6, 0, 0.1f}, &group);
    HookedEnemy& b = add_enemy({6, 0, -0.1f}, &group);
    run_seconds(6.0);
    EXPECT_GE(distance(a, b), 0.8f * a.personal_space);
}

}  // namespace
}  // namespace br::test
