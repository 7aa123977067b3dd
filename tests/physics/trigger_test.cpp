// Trigger volumes: which bodies are reported as entering, how often, and removal while handling.
#include <gmock/gmock.h>

#include "helpers.hpp"

namespace br::physics {
namespace {

using test::body;
using test::box_collider;
using test::ground;
using test::run;
using test::sphere_collider;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Places bodies in and around static trigger boxes, steps the world and checks which entries come
// out, each matched as trigger, other body and the index of that body's collider. Entries pile up
// in the world until take_trigger_entries hands them over, and run_collecting does that after each
// frame, so an entry reported twice would show up as an extra element. Several tests switch
// gravity off so that a body stays where set_pose put it.
BodyDesc trigger_box(glm::vec3 half, glm::vec3 position) {
    BodyDesc desc = body(box_collider(half), position);
    desc.trigger = true;
    return desc;
}

// Runs 60 Hz frames, gathering the entries reported after each one.
std::vector<TriggerEntry> run_collecting(World& world, float seconds) {
    std::vector<TriggerEntry> all;
    // The cast drops a part frame; 0.5 s gives 30 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        world.advance(1.0f / 60.0f);
        for (const TriggerEntry& entry : world.take_trigger_entries()) all.push_back(entry);
    }
    return all;
}

// A 2 m trigger box standing on the ground (so the two touch the whole time).
class PhysicsTrigger : public testing::Test {
protected:
    World world;
    // These initialisers call world.add, so world must stay declared above them.
    BodyId floor = world.add(ground());
    BodyId zone = world.add(trigger_box(glm::vec3(1.0f), {0.0f, 1.0f, 0.0f}));
};

TEST_F(PhysicsTrigger, BodyFallingInIsReportedOnceAndTheGroundNever) {
    BodyId ball = world.add(body(sphere_collider(0.25f), {0.0f, 4.0f, 0.0f}, 1.0f));
    EXPECT_THAT(run_collecting(world, 3.0f), ElementsAre(FieldsAre(zone, ball, 0)));
    // Resting on the ground at its own radius, 0.25; a solid box would have held it up at y =
    // 2.25.
    EXPECT_NEAR(world.position(ball).y, 0.25f, 0.02f) << "a trigger has no contact response";
    // The ball is still inside the volume, and staying there is not a new entry.
    EXPECT_THAT(run_collecting(world, 1.0f), IsEmpty());
}

TEST_F(PhysicsTrigger, LeavingAndComingBackIsANewEntry) {
    BodyId ball = world.add(body(sphere_collider(0.25f), {0.0f, 0.25f, 0.0f}, 1.0f));
    EXPECT_THAT(run_collecting(world, 0.5f), ElementsAre(FieldsAre(zone, ball, 0)));

    world.set_pose(ball, {5.0f, 0.25f, 0.0f}, glm::quat(1, 0, 0, 0));
    // Leaving reports nothing, but these frames are needed: they give the world steps in which the
    // two are apart, so the return counts as new.
    EXPECT_THAT(run_collecting(world, 0.5f), IsEmpty());
    world.set_pose(ball, {0.5f, 0.25f, 0.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_THAT(run_collecting(world, 0.5f), ElementsAre(FieldsAre(zone, ball, 0)));
}

TEST(PhysicsTriggerContact, NearMissesAreNotEntries) {
    World world({0.0f, 0.0f, 0.0f});
    BodyId zone = world.add(trigger_box(glm::vec3(1.0f), {}));
    // One ball's bounding box reaches past the trigger's corner at (1, 1, 1); the other hovers
    // 1 cm above the top face, close enough for a contact point at a positive distance.
    BodyId corner = world.add(body(sphere_collider(0.5f), glm::vec3(1.35f), 1.0f));
    BodyId hover = world.add(body(sphere_collider(0.5f), {0.0f, 1.51f, 0.0f}, 1.0f));
    // The corner ball's centre is 0.35 * sqrt(3) = 0.61 from the corner, more than its radius of
    // 0.5.
    EXPECT_THAT(run_collecting(world, 0.5f), IsEmpty());

    // Now the centre is 0.2 * sqrt(3) = 0.35 from the corner, a real overlap; the other ball dips
    // 1 cm below the top face.
    world.set_pose(corner, glm::vec3(1.2f), glm::quat(1, 0, 0, 0));
    world.set_pose(hover, {0.0f, 1.49f, 0.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_THAT(run_collecting(world, 0.1f),
                UnorderedElementsAre(FieldsAre(zone, corner, 0), FieldsAre(zone, hover, 0)));
}

TEST(PhysicsTriggerContact, BodyHoveringJustOutsideIsNotReportedAgain) {
    World world({0.0f, 0.0f, 0.0f});
    BodyId zone = world.add(trigger_box(glm::vec3(1.0f), {}));
    BodyId ball = world.add(body(sphere_collider(0.5f), {1.4f, 0.0f, 0.0f}, 1.0f));
    auto place_and_collect = [&](float x) {
        world.set_pose(ball, {x, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        return run_collecting(world, 0.1f);
    };
    EXPECT_THAT(run_collecting(world, 0.1f), ElementsAre(FieldsAre(zone, ball, 0)));
    // The ball reaches x = 1.005, just past the face at 1. A pair that has entered stays entered
    // across this small gap, so going back to 1.4 is no new entry. The checks build on each other
    // and must keep their order.
    EXPECT_THAT(place_and_collect(1.505f), IsEmpty()) << "5 mm out is still touching";
    EXPECT_THAT(place_and_collect(1.4f), IsEmpty());
    // A gap of 1.5 does end the contact, which makes the next approach a fresh entry.
    EXPECT_THAT(place_and_collect(3.0f), IsEmpty());
    EXPECT_THAT(place_and_collect(1.4f), ElementsAre(FieldsAre(zone, ball, 0)));
}

TEST(PhysicsTriggerContact, ReportsKinematicBodiesAndWhichColliderEntered) {
    World world({0.0f, 0.0f, 0.0f});
    BodyId zone = world.add(trigger_box(glm::vec3(1.0f), {}));
    BodyDesc arm;
    arm.kinematic = true;
    arm.colliders = {box_collider(glm::vec3(0.2f)), box_collider(glm::vec3(0.2f))};
    arm.colliders[1].offset = {-1.0f, 0.0f, 0.0f};
    arm.position = {2.5f, 0.0f, 0.0f};
    BodyId kinematic = world.add(arm);
    // The offset collider spans x = 1.3 to 1.7 here and 0.8 to 1.2 after the move, when the first
    // one is still outside at 1.8 to 2.2.
    EXPECT_THAT(run_collecting(world, 0.1f), IsEmpty());

    // Only the offset collider reaches into the volume.
    world.set_pose(kinematic, {2.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_THAT(run_collecting(world, 0.1f), ElementsAre(FieldsAre(zone, kinematic, 1)));
}

TEST(PhysicsTriggerContact, OtherTriggersAndStaticBodiesNeverEnter) {
    World world;
    BodyId first = world.add(trigger_box(glm::vec3(1.0f), {}));
    world.add(trigger_box(glm::vec3(1.0f), {0.5f, 0.0f, 0.0f}));
    world.add(body(box_collider(glm::vec3(0.5f)), {0.0f, 0.5f, 0.0f}));
    // Spans x = -1.0 to -0.6, which clears the second trigger and the static box, both starting at
    // -0.5.
    BodyId ball = world.add(body(sphere_collider(0.2f), {-0.8f, 3.0f, 0.0f}, 1.0f));
    // Only the ball, which passes through the first trigger alone on its way down.
    EXPECT_THAT(run_collecting(world, 1.5f), ElementsAre(FieldsAre(first, ball, 0)));
}

TEST_F(PhysicsTrigger, RemovingBodiesWhileHandlingEntriesIsSafe) {
    std::vector<BodyId> balls;
    for (int i = 0; i < 4; ++i) {
        balls.push_back(
            world.add(body(sphere_collider(0.2f), {-0.6f + 0.4f * i, 0.5f, 0.0f}, 1.0f)));
    }
    world.advance(World::kFixedStep);
    // A local copy, so removing bodies in the loop cannot disturb the iteration.
    std::vector<TriggerEntry> entries = world.take_trigger_entries();
    ASSERT_EQ(entries.size(), balls.size());
    for (const TriggerEntry& entry : entries) {
        world.remove(entry.other);
        world.remove(entry.trigger);  // the second time round this is a no-op
        // Repeats the removal within the same pass: an id that is already gone must be ignored.
        world.remove(entry.other);
    }
    EXPECT_EQ(world.body_count(), 1u);
    EXPECT_TRUE(world.contains(floor));
    EXPECT_FALSE(world.contains(zone));
    EXPECT_THAT(run_collecting(world, 0.5f), IsEmpty());
}

TEST_F(PhysicsTrigger, EntriesOfARemovedBodyAreDropped) {
    BodyId gone = world.add(body(sphere_collider(0.2f), {-0.5f, 0.5f, 0.0f}, 1.0f));
    BodyId kept = world.add(body(sphere_collider(0.2f), {0.5f, 0.5f, 0.0f}, 1.0f));
    world.advance(World::kFixedStep);
    // Must come after the step that queued both entries and before they are taken, since removal
    // has to drop the one still waiting.
    world.remove(gone);
    EXPECT_THAT(world.take_trigger_entries(), ElementsAre(FieldsAre(zone, kept, 0)));
}

}  // namespace
}  // namespace br::physics
