// Shots on the real physics: what a hit breaks, counts, pushes and damages, and the gun's counters.
#include <gmock/gmock.h>

#include "gameplay_fixture.hpp"
#include "level/MouseLook.hpp"
#include "level/Target.hpp"

namespace br::test {
namespace {

// Counts live copies by exact name. Templates are skipped because a template can carry the same
// name as the copies made from it, and objects already marked destroyed are skipped because they
// can still be in the engine's list.
int copies_named(Engine& e, const std::string& name) {
    int n = 0;
    for (GameObject* o : e.all_objects())
        if (o->name == name && !o->is_template() && !o->destroyed()) ++n;
    return n;
}

// Each test starts in level 1 with the instructions closed. A test that calls load_level again
// gets a new scene whose instructions are still open, because it does not go through SetUp a
// second time.
class GunTest : public GameplayTest {
protected:
    void SetUp() override {
        load_level(1);
        // One frame runs before the instructions close, so that what the scene sets up in its
        // first frame (bullets, texts, the gun's sound) is in place.
        frames(1);
        close_instructions();
    }
    // A static box in level 1 at `position`, named `name`.
    ObjectRef add_box(const std::string& name, Vec3 position) {
        ObjectRef box = make(name, true, level.levels[0].get());
        box->set_position(position);
        box->add<Collider>();
        return box;
    }
};

TEST_F(GunTest, SetUpSwitchesTheAnimatorOffAndTakesTheBulletsAndTheGunsSound) {
    EXPECT_FALSE(level.gun->object().child(3)->get<Animator>()->enabled());
    EXPECT_EQ(Gun::num_shot, 12);
    EXPECT_EQ(level.gun->gun_shot->clip, "shot_pistol");
    // The weapon choice is a static that outlives the scene. It has to be written before the load,
    // because the gun picks its clip while the new scene sets itself up.
    start_game::ws = 3;
    load_level(1);
    frames(1);
    EXPECT_EQ(level.gun->gun_shot->clip, "shot_rifle");
}

TEST_F(GunTest, BreakingABottleCountsItEverywhereAndLeavesItsPiecesUntilTheSceneGoes) {
    // Copied before the shot, because the bottle's reference is empty once the next frame has run.
    const Vec3 spot = level.bottles[0]->position();
    aim_at(level.bottles[0]);
    fire();
    // These checks come before the test runs another frame, so the pieces, sounds, keys and main
    // texts must all be done by the shot itself: 12 bullets become 11 and 0 bottles become 1.
    EXPECT_EQ(copies_named(*engine, "broken_GB"), 1);
    EXPECT_EQ(copies_named(*engine, "glass_burst"), 1);
    EXPECT_EQ(copies_named(*engine, "impact_puff"), 1);
    EXPECT_EQ(engine->find("broken_GB")->position(), spot);
    EXPECT_EQ(level.gun->glass_break->plays(), 1);
    EXPECT_EQ(level.gun->num_bottles, 1);
    EXPECT_EQ(key(keys::num_bottles), 1);
    EXPECT_EQ(key(keys::num_shots), 11);
    EXPECT_EQ(text_of(level.gun->destoyed_bottles), "1");
    EXPECT_EQ(text_of(level.gun->shots), "11");
    for (const auto& t : level.gun->panelbottlesLeft) EXPECT_EQ(text_of(t), "1");
    frames(1);
    // Destruction takes effect with the frame, which is why the reference is tested here and not
    // straight after the shot.
    EXPECT_FALSE(level.bottles[0]);
    for (const auto& t : level.gun->panelbulletsLeft) EXPECT_EQ(text_of(t), "11");
    // Five seconds is a long wait for an effect, so a timed clean-up of the pieces or the burst
    // would show up as a count of 0.
    run_for(5.0);
    EXPECT_EQ(copies_named(*engine, "broken_GB"), 1);
    EXPECT_EQ(copies_named(*engine, "glass_burst"), 1);
}

// Names are compared exactly: only the five bottle names count, and only "crate" breaks as a crate.
TEST_F(GunTest, WhatAHitDoesDependsOnTheExactName) {
    struct Case {
        const char* name;
        bool broken_crate;
    };
    // "gb", "GB2" and "Crate" differ from real names by case or by one character, so a comparison
    // that ignores case or matches a prefix would fail here.
    for (Case c :
         {Case{"crate", true}, Case{"gb", false}, Case{"GB2", false}, Case{"Crate", false}}) {
        // A fresh scene for each case sets the play counts and the bottle count back to 0 and
        // removes the box and pieces of the case before.
        load_level(1);
        frames(1);
        ObjectRef box = add_box(c.name, {10, 1, 5});
        aim_at(box);
        fire();
        frames(1);
        EXPECT_EQ(static_cast<bool>(box), !c.broken_crate) << c.name;
        EXPECT_EQ(copies_named(*engine, "broken_crate"), c.broken_crate ? 1 : 0) << c.name;
        EXPECT_EQ(level.gun->wood_break->plays(), c.broken_crate ? 1 : 0) << c.name;
        // The puff belongs to the hit and not to the name, so each case leaves exactly one.
        EXPECT_EQ(copies_named(*engine, "impact_puff"), 1) << c.name;
        EXPECT_EQ(level.gun->num_bottles, 0) << c.name;
        EXPECT_EQ(level.gun->glass_break->plays(), 0) << c.name;
    }
}

TEST_F(GunTest, AMissCostsABulletAndStillFiresEverything) {
    level.camera->set_rotation(look_rotation({0, 1, -1}));  // up and behind: nothing there
    fire();
    EXPECT_EQ(Gun::num_shot, 11);
    EXPECT_EQ(key(keys::num_shots), 11);
    // Nothing was hit, yet the shot sound, the four animations and the muzzle flash each play
    // once: they hang on the trigger and not on the ray's result.
    EXPECT_EQ(level.gun->gun_shot->plays(), 1);
    for (const Ref<Animation>& a :
         {level.gun->fire, level.gun->fire2, level.gun->fire3, level.gun->fire4})
        EXPECT_EQ(a->plays(), 1);
    EXPECT_EQ(level.gun->muzzleFlash->plays(), 1);
    EXPECT_EQ(copies_named(*engine, "impact_puff"), 0);
}

TEST_F(GunTest, RangeEndsAtItsLength) {
    // The two distances bracket a range of 100: a face at 99.5 is hit and one at 100.5 is not.
    for (auto [distance, hits] : {std::pair{100.5f, false}, std::pair{99.5f, true}}) {
        load_level(1);
        frames(1);
        const Vec3 eye = level.camera->position();
        // Straight up, where nothing else stands, the near face of a 1 m box is `distance` away.
        ObjectRef far_box = add_box("far", eye + Vec3(0, distance + 0.5f, 0));
        level.camera->set_rotation(look_rotation({0, 1, 0}));
        fire();
        EXPECT_EQ(copies_named(*engine, "impact_puff"), hits ? 1 : 0) << distance;
    }
}

TEST_F(GunTest, FiringWithNoBulletLeftGoesBelowZero) {
    // The gun's count is static and can be set directly. The shot takes it from 0 to -1, and the
    // text and the key both follow without a stop at zero.
    Gun::num_shot = 0;
    fire();
    EXPECT_EQ(text_of(level.gun->shots), "-1");
    EXPECT_EQ(key(keys::num_shots), -1);
}

TEST_F(GunTest, ALooseBodyIsPushedAwayFromTheShooter) {
    ObjectRef barrel = make("barrel", true, level.levels[0].get());
    barrel->set_position({10, 1, 6});
    barrel->add<Collider>();
    barrel->add<RigidBody>().mass = 1.0f;
    frames(1);
    aim_at(barrel);
    fire();
    // Three frames leave room for at least one physics step, since the push reaches the velocity
    // in a step and not at the moment of the shot.
    frames(3);
    // 30 N over one 0.02 s step on 1 kg.
    EXPECT_NEAR(barrel->get<RigidBody>()->velocity().z, 0.6f, 0.05f);
}

TEST_F(GunTest, ATargetTakesDamageUntilItGoes) {
    ObjectRef board = add_box("board", {10, 1, 5});
    // This reference lives only as long as the board does, hence the assertion that the board
    // still exists before the health is read, and no use of it after the fifth hit.
    Target& target = board->add<Target>();
    aim_at(board);
    // Health starts at 50 and a hit takes 10: four hits leave 10, and the fifth brings it to 0 and
    // removes the board.
    for (int hit = 1; hit <= 4; ++hit) fire();
    frames(1);
    ASSERT_TRUE(board);
    EXPECT_FLOAT_EQ(target.health, 10.0f);
    fire();
    frames(1);
    EXPECT_FALSE(board);

    // This target sits on no object. 49.5 off 50 leaves 0.5, still above zero, so the call never
    // gets as far as removing an owner.
    Target loose;
    loose.TakeDamage(49.5f);
    EXPECT_FLOAT_EQ(loose.health, 0.5f);
}

TEST_F(GunTest, ShotAnimationPlaysOnlyWhenTheGunItselfIsShown) {
    // Set-up left this animator off, so finding it enabled after the call shows that PlayGunAnim
    // switches it on before it plays the two states in order.
    Animator& animator = *level.gun->object().child(3)->get<Animator>();
    level.gun->PlayGunAnim();
    EXPECT_TRUE(animator.enabled());
    EXPECT_THAT(animator.states_played(), ::testing::ElementsAre("Shoot", "ShotGunAnim"));
    level.gun->object().set_shown(false);
    level.gun->PlayGunAnim();
    // Still the two states of the first call: with the gun hidden, the second call adds nothing.
    EXPECT_EQ(animator.states_played().size(), 2u);
}

// The last bullet breaking the last bottle wins: the bottle count is written before the bullets.
TEST_F(GunTest, LastBulletOnLastBottleWins) {
    aim_at(level.bottles[0]);
    fire();
    // Level 1 has two bottles, one of them already broken. With one bullet left, the next hit
    // makes the bottle count full and the bullet count zero in the same shot.
    Gun::num_shot = 1;
    frames(1);
    aim_at(level.bottles[1]);
    fire();
    EXPECT_EQ(key(keys::num_shots), 0);
    frames(1);
    EXPECT_TRUE(level.outcome->lvl_cmp);
    // The win is saved with one star, because all 12 bullets count as used, far more than the two
    // bottles needed.
    EXPECT_EQ(key("1"), 1);
}

struct LookCase {
    const char* name;
    MouseLook::RotationAxes axes;
    // Pointer movement for the single frame, in axis units.
    float x, y;
    Vec3 euler;  // expected local Euler angles after one frame
    // Expected rotationY, which grows upwards while the Euler x angle runs the other way: a pitch
    // of 60 reads as 360 - 60 = 300, and 35 reads as 325.
    float pitch;
};

// Runs on a bare scene with one rig, so no gameplay object can turn it.
class MouseLookTest : public SceneTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MouseLookTest, TurnsFromThePointerAxes) {
    const LookCase& c = GetParam();
    MouseLook* look = nullptr;
    load([&](Engine& e) {
        GameObject& rig = e.create("rig");
        rig.set_local_euler_angles({0, 10, 0});
        rig.add<RigidBody>();
        look = &rig.add<MouseLook>();
        look->axes = c.axes;
        // Starting at 50 lets one case reach the limit: 50 + 2 * 15 = 80 is held at 60, while 50 -
        // 15 = 35 stays free.
        look->rotationY = 50.0f;
    });
    engine->set_axis("Mouse X", c.x);
    engine->set_axis("Mouse Y", c.y);
    frames(1);
    // Angles come back in the range 0 to 360, so a yaw of 10 - 15 = -5 is expected as 355. An axis
    // that the mode leaves out is not applied: yaw_only keeps x at 0 although its pitch value is
    // 50.
    const Vec3 euler = look->object().local_euler_angles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(euler[i], c.euler[i], 1e-3f) << "axis " << i;
    EXPECT_FLOAT_EQ(look->rotationY, c.pitch);
    EXPECT_TRUE(look->object().get<RigidBody>()->lock_rotation);
}

// Pitch starts at 50 and is held at 60; yaw starts at 10; each unit of axis is 15 degrees.
INSTANTIATE_TEST_SUITE_P(
    Axes, MouseLookTest,
    ::testing::Values(LookCase{"both", MouseLook::RotationAxes::MouseXAndY, 1, 2, {300, 25, 0}, 60},
                      LookCase{"yaw_only", MouseLook::RotationAxes::MouseX, -1, 2, {0, 355, 0}, 50},
                      LookCase{
                          "pitch_only", MouseLook::RotationAxes::MouseY, 3, -1, {325, 10, 0}, 35}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace br::test
