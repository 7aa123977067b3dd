// The fixed-step clock and body bookkeeping of the physics world.
#include <gmock/gmock.h>

#include "helpers.hpp"

namespace br::physics {
namespace {

using test::body;
using test::box_collider;

// The world turns uneven frame times into whole fixed steps, and `advance` returns how many it
// ran; these tests pin that count and the handling of body ids. Each ClockCase feeds one fresh
// world a series of frame times and lists the steps expected from each, so time left over from one
// frame shows up in a later one. The remaining tests cover a nearly stopped clock, removal of
// bodies, and calls with ids the world does not know.
struct ClockCase {
    const char* name;
    std::vector<float> frame_times;
    std::vector<int> expected_steps;
    friend void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }
};

class PhysicsClock : public testing::TestWithParam<ClockCase> {};

TEST_P(PhysicsClock, RunsWholeFixedStepsOfAccumulatedTime) {
    World world;
    std::vector<int> steps;
    for (float dt : GetParam().frame_times) steps.push_back(world.advance(dt));
    EXPECT_EQ(steps, GetParam().expected_steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsClock,
    testing::Values(ClockCase{"TwoHalfSteps", {0.01f, 0.01f}, {0, 1}},
                    ClockCase{"LongFrameCapsAndDropsTheRest", {1.0f, 0.01f, 0.01f}, {8, 0, 1}},
                    ClockCase{"EightStepsExactly", {0.16f, 0.02f}, {8, 1}},
                    ClockCase{"SixtyHertz",
                              {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
                              {0, 1, 1, 1, 1, 1}},
                    ClockCase{"ThirdsOfAStep", {0.02f / 3, 0.02f / 3, 0.02f / 3}, {0, 0, 1}},
                    ClockCase{"ZeroNegativeAndNaN", {0.0f, -1.0f, NAN, 0.02f}, {0, 0, 0, 1}}),
    test::CaseName());

TEST(PhysicsClockScale, TinyTimeScaleAlmostStopsTheWorld) {
    World world;
    BodyId box = world.add(body(box_collider(glm::vec3(0.5f)), {0.0f, 10.0f, 0.0f}, 1.0f));
    int steps = 0;
    // 600 frames add up to just 0.001 s, a twentieth of one step.
    for (int frame = 0; frame < 600; ++frame) steps += world.advance(0.0001f / 60.0f);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(world.position(box), glm::vec3(0.0f, 10.0f, 0.0f));
}

TEST(PhysicsBodies, IdsAreUniqueNonZeroAndNeverReused) {
    World world;
    BodyId first = world.add(body(box_collider(glm::vec3(0.5f)), {}));
    BodyId second = world.add(body(box_collider(glm::vec3(0.5f)), {}, 1.0f));
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(world.body_count(), 2u);

    world.remove(first);
    // Removing the same id twice, id 0 or an id never given out must leave the other body alone.
    world.remove(first);
    world.remove(0);
    world.remove(12345);
    EXPECT_FALSE(world.contains(first));
    EXPECT_TRUE(world.contains(second));
    EXPECT_EQ(world.body_count(), 1u);
    BodyId third = world.add(body(box_collider(glm::vec3(0.5f)), {}));
    // A caller still holding the removed id must not reach the new body through it.
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST(PhysicsBodies, UnknownIdsGiveNeutralAnswers) {
    World world;
    // The writes come first, so the neutral answers below also show that they created nothing.
    world.set_pose(7, {1.0f, 2.0f, 3.0f}, glm::quat(1, 0, 0, 0));
    world.add_force(7, {1.0f, 0.0f, 0.0f});
    world.set_angular_velocity(7, {0.0f, 4.0f, 0.0f});
    EXPECT_EQ(world.position(7), glm::vec3(0.0f));
    EXPECT_EQ(world.rotation(7), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world.velocity(7), glm::vec3(0.0f));
    EXPECT_EQ(world.angular_velocity(7), glm::vec3(0.0f));
    EXPECT_EQ(world.mass(7), 0.0f);
    EXPECT_FALSE(world.awake(7));
}

}  // namespace
}  // namespace br::physics
