// Bodies under gravity, forces, locked rotation, sleep and continuous collision.
#include <gmock/gmock.h>

#include <glm/gtx/quaternion.hpp>

#include "helpers.hpp"

namespace br::physics {
namespace {

using test::body;
using test::box_collider;
using test::ground;
using test::run;
using test::sphere_collider;

// Each test builds its own World, places bodies, moves time on and reads poses and velocities
// back. Time moves in two ways: advance(kDt) runs one fixed step, so results can be compared with
// exact sums, while run() feeds 60 Hz frames for settling, where only the end state matters. A
// step is 0.02 s, so the two do not line up frame by frame: 0.5 s is 30 frames but about 25 steps.
constexpr float kDt = World::kFixedStep;

TEST(PhysicsMotion, BodyFallsUnderGravityAndComesToRestOnAStaticBox) {
    World world;
    world.add(ground());
    BodyId box = world.add(body(box_collider(glm::vec3(0.5f)), {0.0f, 3.0f, 0.0f}, 1.0f));

    // Ten whole steps and no contact yet: the speed should be 9.81 * 0.2 = 1.962 m/s downward and
    // the drop about 0.216 m, far less than the 2.5 m to the ground.
    for (int i = 0; i < 10; ++i) world.advance(kDt);
    // Semi-implicit Euler: after n steps v = -g n dt and the drop is g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(world.velocity(box).y, -9.81f * 10 * kDt, 1e-3f);
    // 55 is n (n + 1) / 2 for n = 10. Plain g t^2 / 2 would give 50, a difference of about 2 cm
    // that the tolerance does not let through.
    EXPECT_NEAR(world.position(box).y, 3.0f - 9.81f * kDt * kDt * 55.0f, 1e-3f);

    // The fall takes about 0.7 s; the rest of the 4 s is for the box to settle and fall asleep.
    // Its centre then lies one half extent above the ground's top face at y = 0.
    run(world, 4.0f);
    EXPECT_NEAR(world.position(box).y, 0.5f, 0.02f);
    EXPECT_NEAR(world.position(box).x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(world.velocity(box)), 0.01f);
    EXPECT_FALSE(world.awake(box)) << "a body at rest should sleep";
    EXPECT_FLOAT_EQ(world.mass(box), 1.0f);
}

// Flat ground as a plane: unbounded, through the body's origin, and never moved even if given a
// mass.
TEST(PhysicsMotion, APlaneIsFlatGroundEverywhereAndStaysPut) {
    World world;
    ColliderDesc plane;
    plane.shape = Shape::Plane;
    // The mass of 5 is given on purpose: a plane must still report mass 0 and stay at y = 1. The
    // surface is at that height, so the box rests at 1 + 0.5 and the ball at 1 + 0.25.
    const BodyId floor = world.add(body(plane, {0.0f, 1.0f, 0.0f}, 5.0f));
    const BodyId near_box = world.add(body(box_collider(glm::vec3(0.5f)), {0, 3, 0}, 1.0f));
    const BodyId far_ball = world.add(body(sphere_collider(0.25f), {400, 2, -300}, 1.0f));
    run(world, 4.0f);
    EXPECT_NEAR(world.position(near_box).y, 1.5f, 0.02f);
    EXPECT_NEAR(world.position(far_ball).y, 1.25f, 0.02f) << "far from the origin too";
    EXPECT_FLOAT_EQ(world.mass(floor), 0.0f);
    EXPECT_NEAR(glm::distance(world.position(floor), glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    // The ray comes straight down on the ball, which lies above the plane, so the nearer of the
    // two must be reported.
    const auto hit = world.raycast({400, 10, -300}, {0, -1, 0}, 20.0f, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, far_ball);
    // Nothing stands at this spot, so the ray goes from y = 10 to the plane at y = 1, a distance
    // of 9.
    const auto down = world.raycast({-50, 10, 50}, {0, -1, 0}, 20.0f, ~0u);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->body, floor);
    EXPECT_NEAR(down->distance, 9.0f, 1e-3f);
}

// A force added between steps is kept until the next fixed step, acts over that one step and is
// then dropped. Without gravity, the force is all that can change the velocity.
TEST(PhysicsMotion, ForceActsOverOneFixedStepOnly) {
    World world({0.0f, 0.0f, 0.0f});
    BodyId box = world.add(body(box_collider(glm::vec3(0.5f)), {}, 2.0f));

    world.add_force(box, {10.0f, 0.0f, -4.0f});
    // advance() returns how many fixed steps it ran. Half a step's time runs none but is carried
    // over, so the second call completes 0.02 s and runs one.
    EXPECT_EQ(world.advance(0.01f), 0);
    EXPECT_EQ(world.velocity(box), glm::vec3(0.0f)) << "no step ran yet";
    EXPECT_EQ(world.advance(0.01f), 1);
    // Force over mass times the step: 10 / 2 * 0.02 gives 0.1 m/s along x, and -4 / 2 * 0.02 gives
    // -0.04 m/s along z.
    const glm::vec3 expected = glm::vec3(10.0f, 0.0f, -4.0f) / 2.0f * kDt;
    EXPECT_NEAR(world.velocity(box).x, expected.x, 1e-5f);
    EXPECT_NEAR(world.velocity(box).z, expected.z, 1e-5f);

    world.advance(3 * kDt);
    EXPECT_NEAR(world.velocity(box).x, expected.x, 1e-5f) << "the force must not act again";
}

TEST(PhysicsMotion, ForceAndVelocityWakeASleepingBody) {
    World world;
    world.add(ground());
    BodyId pushed = world.add(body(box_collider(glm::vec3(0.5f)), {-2.0f, 0.5f, 0.0f}, 1.0f));
    BodyId thrown = world.add(body(box_collider(glm::vec3(0.5f)), {2.0f, 0.5f, 0.0f}, 1.0f));
    // Both boxes start in their resting place and must be asleep before the calls below, or the
    // wake checks would prove nothing.
    run(world, 4.0f);
    ASSERT_FALSE(world.awake(pushed));
    ASSERT_FALSE(world.awake(thrown));

    // The force must beat gravity within a single step: 2000 N on 1 kg for 0.02 s gives 40 m/s
    // upward.
    world.add_force(pushed, {0.0f, 2000.0f, 0.0f});
    world.set_velocity(thrown, {0.0f, 5.0f, 0.0f});
    // Checked before any step runs, so the calls themselves must wake the bodies.
    EXPECT_TRUE(world.awake(pushed));
    EXPECT_TRUE(world.awake(thrown));
    world.advance(kDt);
    EXPECT_GT(world.position(pushed).y, 0.5f);
    EXPECT_GT(world.position(thrown).y, 0.5f);
}

// Rotation can be locked in the description or on a body already in the world; both ways must give
// the same result.
struct LockCase {
    const char* name;
    bool locked_at_creation;
    bool lock_later;
    bool expect_turned;
    // GoogleTest finds this by argument lookup and prints the case's name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }
};

class PhysicsLockRotation : public testing::TestWithParam<LockCase> {};

// A ball hits the top edge of a floating box: off-centre, so a free box starts spinning.
TEST_P(PhysicsLockRotation, OffCentreHitTurnsOnlyAFreeBody) {
    const LockCase& c = GetParam();
    World world({0.0f, 0.0f, 0.0f});
    BodyDesc target = body(box_collider(glm::vec3(0.5f)), {}, 1.0f);
    target.lock_rotation = c.locked_at_creation;
    BodyId box = world.add(target);
    if (c.lock_later) world.set_lock_rotation(box, true);
    // The ball's centre travels 0.45 above the box's centre, just under the top edge at 0.5, which
    // gives the hit a long lever. It has 1.3 m to cover at 10 m/s, so it strikes after about 0.13
    // s.
    BodyId ball = world.add(body(sphere_collider(0.2f), {-2.0f, 0.45f, 0.0f}, 1.0f));
    world.set_velocity(ball, {10.0f, 0.0f, 0.0f});

    run(world, 0.5f);
    const float turned = glm::degrees(glm::angle(world.rotation(box)));
    // Checked in all cases: a locked box that was simply missed would also show no turn.
    EXPECT_GT(world.position(box).x, 0.5f) << "the hit pushes the box either way";
    if (c.expect_turned) {
        EXPECT_GT(turned, 5.0f);
    } else {
        EXPECT_LT(turned, 0.01f);
    }
}

// CaseName turns the name field into the test's suffix, so names must be unique within the suite
// and fit GoogleTest's rules for test names: no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsLockRotation,
                         testing::Values(LockCase{"Free", false, false, true},
                                         LockCase{"LockedAtCreation", true, false, false},
                                         LockCase{"LockedLater", false, true, false}),
                         test::CaseName());

// A sleeping body is not moved by gravity, so removing its support has to wake it, or the bottle
// would hang in the air.
TEST(PhysicsMotion, RemovingASupportWakesWhatRestsOnIt) {
    World world;
    BodyId shelf = world.add(body(box_collider({1.0f, 0.1f, 1.0f}), {0.0f, 1.0f, 0.0f}));
    // The shelf's top is at 1.1 and the bottle's half height is 0.2, so it starts at rest at 1.3.
    BodyId bottle = world.add(body(box_collider({0.1f, 0.2f, 0.1f}), {0.0f, 1.3f, 0.0f}, 0.5f));
    run(world, 4.0f);
    ASSERT_FALSE(world.awake(bottle));
    const float resting = world.position(bottle).y;

    world.remove(shelf);
    run(world, 0.5f);
    // Free fall over 0.5 s is about 1.2 m, well past the 0.5 m asked for.
    EXPECT_LT(world.position(bottle).y, resting - 0.5f);
}

// A scene unload removes its bodies one by one: each removal may look only at what touches the
// body, or unloading many props takes time that grows with the square of their number.
TEST(PhysicsMotion, RemovingManyBodiesLooksOnlyAtTheirNeighbours) {
    // 50 crates a row makes 40 rows. At 0.6 m spacing, crates 0.5 m wide leave gaps of 0.1 m.
    constexpr int kCrates = 2000, kSide = 50;
    World world;
    std::vector<BodyId> crates;
    world.add(ground());
    for (int i = 0; i < kCrates; ++i) {
        const glm::vec3 at(0.6f * static_cast<float>(i % kSide), 0.25f,
                           0.6f * static_cast<float>(i / kSide));
        crates.push_back(world.add(body(box_collider(glm::vec3(0.25f)), at, 5.0f)));
    }
    run(world, kDt);
    // The counter runs on from earlier work, so only its growth during the removals is compared.
    // The limit is 20,000 checks; looking at all remaining bodies each time would take about two
    // million.
    const std::size_t before = world.wake_checks();
    for (BodyId id : crates) world.remove(id);
    // Itself, the ground and at most its eight neighbours in the grid.
    EXPECT_LE(world.wake_checks() - before, 10u * kCrates);
    EXPECT_EQ(world.body_count(), 1u);
}

// A whole scene goes at once: every body, trigger pairs included, and no old id names a new body.
TEST(PhysicsMotion, ClearingEmptiesTheWorldAndGivesNoOldIdAgain) {
    World world;
    world.add(ground());
    const BodyId crate = world.add(body(box_collider(glm::vec3(0.25f)), {0, 0.25f, 0}, 5.0f));
    BodyDesc volume = body(box_collider(glm::vec3(1.0f)), {0, 0.5f, 0});
    volume.trigger = true;
    world.add(volume);
    // The volume overlaps both the crate and the ground, so steps must run first for clear() to
    // have trigger pairs to drop.
    run(world, 0.2f);
    world.clear();
    EXPECT_EQ(world.body_count(), 0u);
    EXPECT_FALSE(world.contains(crate));
    const BodyId next = world.add(body(box_collider(glm::vec3(0.25f)), {0, 5, 0}, 5.0f));
    EXPECT_GT(next, crate + 1);  // after the volume's id too
    run(world, 0.5f);
    EXPECT_LT(world.position(next).y, 4.0f);  // falls: the world still steps
}

// A new pose can be read back at once, exactly as given and before any step, and the sleeper is
// awake to fall from there.
TEST(PhysicsMotion, SetPoseTeleportsAndWakes) {
    World world;
    world.add(ground());
    BodyId box = world.add(body(box_collider(glm::vec3(0.5f)), {0.0f, 0.5f, 0.0f}, 1.0f));
    run(world, 4.0f);
    ASSERT_FALSE(world.awake(box));

    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    world.set_pose(box, {3.0f, 5.0f, 1.0f}, turned);
    EXPECT_TRUE(world.awake(box));
    EXPECT_EQ(world.position(box), glm::vec3(3.0f, 5.0f, 1.0f));
    EXPECT_NEAR(glm::dot(world.rotation(box), turned), 1.0f, 1e-5f);
    world.advance(kDt);
    EXPECT_LT(world.position(box).y, 5.0f);
}

TEST(PhysicsMotion, MovingAStaticBodyFromUnderASleeperLetsItFall) {
    World world;
    BodyId floor = world.add(ground());
    BodyId box = world.add(body(box_collider(glm::vec3(0.5f)), {0.0f, 0.5f, 0.0f}, 1.0f));
    run(world, 4.0f);
    ASSERT_FALSE(world.awake(box));

    // The slab reaches 10 m to each side, so it now covers x from 40 to 60 and leaves nothing
    // under the box at 0.
    world.set_pose(floor, {50.0f, -0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
    run(world, 0.5f);
    EXPECT_LT(world.position(box).y, -0.5f);
}

TEST(PhysicsMotion, TeleportingIntoASleeperWakesIt) {
    World world;
    world.add(ground());
    BodyId box = world.add(body(box_collider(glm::vec3(0.5f)), {0.0f, 0.5f, 0.0f}, 1.0f));
    BodyId wall = world.add(body(box_collider({0.5f, 2.0f, 2.0f}), {5.0f, 2.0f, 0.0f}));
    run(world, 4.0f);
    ASSERT_FALSE(world.awake(box));

    // The wall now spans x from 0.3 to 1.3 and the box reaches 0.5, an overlap of 0.2 m. Moving
    // the wall must wake the box itself, since the check comes before any step.
    world.set_pose(wall, {0.8f, 2.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(world.awake(box));
    run(world, 0.5f);
    EXPECT_LT(world.position(box).x, -0.1f) << "pushed out of the wall";
}

TEST(PhysicsMotion, BottleRollingOnItsSideComesToRestAndSleeps) {
    World world;
    world.add(ground());
    ColliderDesc bottle;
    bottle.shape = Shape::Cylinder;
    bottle.half_extents = {0.04f, 0.12f, 0.04f};
    BodyDesc lying = body(bottle, {0.0f, 0.04f, 0.0f}, 0.3f);
    // The quarter turn about x lays the cylinder's long axis along z, so a push along x makes it
    // roll. Its centre starts one radius, 0.04, above the ground.
    lying.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    BodyId id = world.add(lying);
    world.set_velocity(id, {1.5f, 0.0f, 0.0f});

    run(world, 6.0f);
    EXPECT_FALSE(world.awake(id));
    EXPECT_GT(world.position(id).x, 0.2f) << "it did roll";
    // At an unchanged 1.5 m/s it would cover 9 m in 6 s, so this bound shows that it was slowed
    // down.
    EXPECT_LT(world.position(id).x, 5.0f);
}

struct FastCase {
    const char* name;
    ColliderDesc collider;
    friend void PrintTo(const FastCase& c, std::ostream* out) { *out << c.name; }
};

class PhysicsFastBody : public testing::TestWithParam<FastCase> {};

// At 60 m/s a body moves 1.2 m a step, sixty times the floor's thickness.
TEST_P(PhysicsFastBody, DoesNotTunnelThroughAThinFloor) {
    World world;
    world.add(body(box_collider({5.0f, 0.01f, 5.0f}), {}));
    BodyId thrown = world.add(body(GetParam().collider, {0.0f, 3.0f, 0.0f}, 0.3f));
    world.set_velocity(thrown, {0.0f, -60.0f, 0.0f});

    run(world, 1.0f);
    // Checking only the positions after each step, a body from y = 3 would be near 1.8, 0.6 and
    // then -0.6, with the floor never touched.
    EXPECT_GT(world.position(thrown).y, 0.0f);
}

// The same measures as the rolling bottle above, but thrown upright: it meets the floor with its
// flat end.
ColliderDesc bottle_collider() {
    ColliderDesc collider;
    collider.shape = Shape::Cylinder;
    collider.half_extents = {0.04f, 0.12f, 0.04f};
    return collider;
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsFastBody,
                         testing::Values(FastCase{"Ball", sphere_collider(0.05f)},
                                         FastCase{"Bottle", bottle_collider()}),
                         test::CaseName());

// A kinematic body ignores its given mass, forces and set velocities; only set_pose moves it. Its
// moves still count as motion to others, so it pushes what it meets.
TEST(PhysicsMotion, KinematicBodyMovesOnlyBySetPoseAndPushesOthers) {
    World world({0.0f, 0.0f, 0.0f});
    BodyDesc paddle = body(box_collider({0.2f, 1.0f, 1.0f}), {-1.0f, 0.0f, 0.0f}, 5.0f);
    paddle.kinematic = true;
    BodyId kinematic = world.add(paddle);
    BodyId ball = world.add(body(sphere_collider(0.3f), {0.0f, 0.0f, 0.0f}, 1.0f));
    EXPECT_FLOAT_EQ(world.mass(kinematic), 0.0f);

    world.add_force(kinematic, {1000.0f, 0.0f, 0.0f});
    world.set_velocity(kinematic, {10.0f, 0.0f, 0.0f});
    world.advance(kDt);
    EXPECT_EQ(world.position(kinematic), glm::vec3(-1.0f, 0.0f, 0.0f));

    // One step per pose, so each move of 0.05 m is spread over 0.02 s and reads as 2.5 m/s. The
    // paddle's face starts 0.5 m from the ball, reaches it at about the tenth move and keeps
    // pushing for the rest.
    for (int i = 1; i <= 20; ++i) {
        world.set_pose(kinematic, {-1.0f + 0.05f * i, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        world.advance(kDt);
    }
    EXPECT_NEAR(world.velocity(kinematic).x, 0.05f / kDt, 1e-3f) << "the velocity of its moves";
    EXPECT_GT(world.position(ball).x, 0.1f);
    EXPECT_GT(world.velocity(ball).x, 0.0f);
}

// Covers the two reasons a body may not turn, a rotation lock and being static, next to the free
// body that must.
struct SpinCase {
    const char* name;
    bool locked;
    float mass;  // 0: static
    bool expect_turned;
    friend void PrintTo(const SpinCase& c, std::ostream* out) { *out << c.name; }
};

class PhysicsSpin : public testing::TestWithParam<SpinCase> {};

// A spin set on a body floating free turns it at that rate about that axis, touching nothing (a
// cube, so it does not wobble off the axis); a locked or static body stays as it was.
TEST_P(PhysicsSpin, ASetSpinTurnsOnlyAFreeBodyAtThatRate) {
    const SpinCase& c = GetParam();
    World world({0.0f, 0.0f, 0.0f});
    BodyDesc desc = body(box_collider(glm::vec3(0.1f)), {0.0f, 5.0f, 0.0f}, c.mass);
    desc.lock_rotation = c.locked;
    const BodyId id = world.add(desc);
    // Normalised first, so the rate is 3 rad/s whatever the axis; the slanted axis involves all
    // three components.
    const glm::vec3 spin = glm::normalize(glm::vec3(1.0f, 2.0f, -0.5f)) * 3.0f;  // rad/s
    world.set_angular_velocity(id, spin);
    for (int i = 0; i < 10; ++i) world.advance(kDt);
    const glm::quat q = world.rotation(id);
    if (!c.expect_turned) {
        EXPECT_LT(glm::degrees(glm::angle(q)), 0.01f);
        EXPECT_EQ(world.angular_velocity(id), glm::vec3(0.0f));
        // The checks below normalise the angular velocity, which is not possible for the zero
        // vector of a body that does not turn.
        return;
    }
    // The world's light angular damping takes about 1 % off in 0.2 s.
    EXPECT_NEAR(glm::length(world.angular_velocity(id)), 3.0f, 0.06f);
    EXPECT_GT(glm::dot(glm::normalize(world.angular_velocity(id)), glm::normalize(spin)), 0.9999f);
    EXPECT_NEAR(glm::angle(q), 3.0f * 10 * kDt, 0.01f) << "0.2 s at 3 rad/s";
    // The absolute value accepts an axis pointing either way along the line of the spin.
    EXPECT_GT(std::abs(glm::dot(glm::axis(q), glm::normalize(spin))), 0.999f);
    EXPECT_NEAR(glm::length(world.position(id) - glm::vec3(0.0f, 5.0f, 0.0f)), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSpin,
                         testing::Values(SpinCase{"Free", false, 1.0f, true},
                                         SpinCase{"Locked", true, 1.0f, false},
                                         SpinCase{"Static", false, 0.0f, false}),
                         test::CaseName());

}  // namespace
}  // namespace br::physics
