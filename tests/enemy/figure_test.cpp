// The characters' figures: legs and arms swing while walking and rest when standing, the striking
// arm comes up in front on a strike, every part flashes on a hit, and a dead figure lies darkened.
#include <gtest/gtest.h>

#include "enemy_fixture.hpp"
#include "enemy_mode/character/figure.hpp"
#include "enemy_mode/character/melee_enemy.hpp"
#include "enemy_mode/character/player_character.hpp"
#include "platform/media/visual.hpp"

namespace br::test {
namespace {

// Degrees about the joint's x axis, in (-180, 180].
float pitch(const ObjectRef& joint) {
    float a = joint->local_euler_angles().x;
    while (a > 180.0f) a -= 360.0f;
    while (a <= -180.0f) a += 360.0f;
    return a;
}

std::vector<const Visual*> parts_of(const Figure& f) {
    std::vector<const Visual*> out;
    std::vector<const GameObject*> todo{&f.object()};
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        if (const Visual* v = o->get<Visual>()) out.push_back(v);
        for (const GameObject* c : o->children()) todo.push_back(c);
    }
    return out;
}

class FigureTest : public EnemyFlowTest {
protected:
    PlayerCharacter& add_player(Vec3 at = Vec3(0.0f)) {
        GameObject& o = engine->create("Player");
        o.tag = "Player";
        o.local_position = at;
        PlayerCharacter& p = o.add<PlayerCharacter>();
        FigureLook look;
        look.shirt = {0.2f, 0.4f, 0.9f, 1.0f};
        p.figure = &Figure::build(*engine, o, look);
        return p;
    }
    MeleeEnemy& add_enemy(Vec3 at) {
        GameObject& o = engine->create("Enemy");
        o.local_position = at;
        MeleeEnemy& m = o.add<MeleeEnemy>();
        m.figure = &Figure::build(*engine, o, FigureLook{});
        return m;
    }
};

TEST_F(FigureTest, BuiltWithHeadHatBodyArmsAndLegsStandingOnItsFeet) {
    PlayerCharacter& p = add_player();
    Figure& f = *p.figure;
    const auto parts = parts_of(f);
    EXPECT_GE(parts.size(), 11u);  // body, belt, head, brim, crown, two parts on each limb
    float lowest = 1e9f, highest = -1e9f;
    for (const Visual* v : parts) {
        const glm::mat4 m = v->object().world_matrix();
        const Vec3 c(m[3]);
        lowest = std::min(lowest, c.y - v->size.y * 0.5f);
        highest = std::max(highest, c.y + v->size.y * 0.5f);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.05f);  // boots on the ground
    EXPECT_NEAR(highest, 2.0f, 0.1f);  // hat crown on top
    for (const ObjectRef* j : {&f.arm_left, &f.arm_right, &f.leg_left, &f.leg_right})
        ASSERT_TRUE(*j);
    EXPECT_LT(f.arm_left->local_position.x, 0.0f);
    EXPECT_GT(f.arm_right->local_position.x, 0.0f);
}

TEST_F(FigureTest, WalkingSwingsLegsAgainstEachOtherAndStandingBringsThemToRest) {
    PlayerCharacter& p = add_player();
    frames(1);
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        engine->set_axis("Horizontal", 1.0f);
        frames(1, 0.05f);
        const Figure& f = *p.figure;
        EXPECT_NEAR(pitch(f.leg_left), -pitch(f.leg_right), 1e-3f);
        EXPECT_NEAR(pitch(f.arm_left), -pitch(f.leg_left) * 22.0f / 32.0f, 0.5f);
        widest = std::max(widest, std::abs(pitch(f.leg_left)));
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_GT(p.figure->walk_phase(), 0.0f);
    run_seconds(1.0);  // no input: it stands
    EXPECT_NEAR(pitch(p.figure->leg_left), 0.0f, 0.5f);
    EXPECT_NEAR(pitch(p.figure->arm_right), 0.0f, 0.5f);
}

TEST_F(FigureTest, AStrikeRaisesTheRightArmInFrontOnceAndOnlyWhenItStrikes) {
    PlayerCharacter& p = add_player();
    MeleeEnemy& target = add_enemy({0, 0, 1.2f});
    target.move_speed = 0;
    target.attack_damage = 0;
    p.attack_cooldown = 10.0f;
    frames(1);
    p.attack();
    EXPECT_TRUE(p.figure->swinging());
    run_seconds(0.15);
    // Negative pitch about x brings a hanging arm forward, toward +z.
    EXPECT_LT(pitch(p.figure->arm_right), -60.0f);
    EXPECT_NEAR(pitch(p.figure->arm_left), 0.0f, 1.0f);
    run_seconds(0.3);
    EXPECT_FALSE(p.figure->swinging());
    EXPECT_NEAR(pitch(p.figure->arm_right), 0.0f, 1.0f);
    p.attack();  // inside the cooldown: no strike, no swing
    EXPECT_FALSE(p.figure->swinging());
}

TEST_F(FigureTest, EnemyFigureSwingsWhenItsStrikeLands) {
    PlayerCharacter& p = add_player();
    MeleeEnemy& e = add_enemy({1.0f, 0, 0});
    frames(1);
    bool swung_before_hit = false;
    while (p.health == 100.0f && engine->time() < 2.0) {
        frames(1, 0.02f);
        if (p.health == 100.0f) swung_before_hit = swung_before_hit || e.figure->swinging();
    }
    ASSERT_LT(p.health, 100.0f);
    EXPECT_FALSE(swung_before_hit);  // the wind-up is not a strike
    EXPECT_TRUE(e.figure->swinging());
}

TEST_F(FigureTest, HitFlashesEveryPartThenEachGetsItsOwnColourBackAndTheDeadLieDarkened) {
    MeleeEnemy& e = add_enemy({0, 0, 5.0f});
    e.move_speed = 0;
    frames(1);
    const auto parts = parts_of(*e.figure);
    std::vector<glm::vec4> own;
    for (const Visual* v : parts) own.push_back(v->color);
    e.take_damage(10);
    frames(1);
    for (const Visual* v : parts) EXPECT_EQ(v->color, glm::vec4(1.0f));
    run_seconds(0.3);
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->color, own[i]);
    e.take_damage(1000);
    frames(1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_LT(parts[i]->color.r, own[i].r + 1e-6f);
        EXPECT_NEAR(parts[i]->color.g, own[i].g * 0.45f, 1e-4f);
    }
    // On its back: the figure's up axis lies along the ground.
    const Vec3 up = e.figure->object().rotation() * Vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 0.0f, 1e-3f);
    e.take_damage(10);  // the dead take no hits and do not flash
    frames(1);
    EXPECT_NEAR(parts[0]->color.g, own[0].g * 0.45f, 1e-4f);
}

}  // namespace
}  // namespace br::test
