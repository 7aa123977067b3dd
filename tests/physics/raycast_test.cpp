// Ray casts: nearest hit, range, layer mask, trigger volumes, compound colliders, scale.
#include <gmock/gmock.h>

#include "helpers.hpp"

namespace br::physics {
namespace {

using test::body;
using test::box_collider;

// Casts rays into small box worlds and compares the results with distances worked out by hand from
// centres and half extents. The fixture supplies two boxes on the z axis for tests about which
// body is chosen, while the range and shape tests build their own worlds. Nothing here advances
// the simulation, so each ray sees bodies where add or set_pose put them. A miss is an empty
// optional, so results are checked before their fields are read.
constexpr std::uint32_t kAllLayers = ~0u;
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Two unit cubes straight ahead: the near one's front face at z = 4.5, the far one's at 9.5.
class PhysicsRaycast : public testing::Test {
protected:
    PhysicsRaycast() {
        BodyDesc near_desc = body(box_collider(glm::vec3(0.5f), 111), {0.0f, 0.0f, 5.0f});
        near_desc.user = 11;
        // Lets the mask test filter out the near box alone; the far box keeps its default layer.
        near_desc.layer = kIgnoreRaycastLayer;
        near_box = world.add(near_desc);
        BodyDesc far_desc = body(box_collider(glm::vec3(0.5f), 222), {0.0f, 0.0f, 10.0f}, 1.0f);
        far_desc.user = 22;
        far_box = world.add(far_desc);
    }

    World world{{0.0f, 0.0f, 0.0f}};
    BodyId near_box = 0, far_box = 0;
};

TEST_F(PhysicsRaycast, HitsTheNearestBodyWithPointNormalAndUsers) {
    // The direction need not be normalised.
    std::optional<RayHit> hit =
        world.raycast({0.2f, -0.1f, 0.0f}, kForward * 7.0f, 50.0f, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near_box);
    EXPECT_EQ(hit->collider, 0);
    EXPECT_EQ(hit->body_user, 11u);
    EXPECT_EQ(hit->collider_user, 111u);
    // Distance is in world units whatever the direction's length: measured in multiples of the
    // direction it would be 4.5 / 7 = 0.64.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->point, glm::vec3(0.2f, -0.1f, 4.5f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, glm::vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-3f);

    // From z = 20 looking back, the ray first meets the far box's rear face at z = 10.5, hence 20
    // - 10.5 = 9.5.
    std::optional<RayHit> back = world.raycast({0.0f, 0.0f, 20.0f}, -kForward, 50.0f, kAllLayers);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->body, far_box);
    EXPECT_NEAR(back->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(back->normal.z, 1.0f, 1e-3f);
}

TEST_F(PhysicsRaycast, LayerMaskSkipsBodiesOnOtherLayers) {
    // Each layer is one bit of the mask; with the near box's bit cleared, the ray goes on to the
    // far box.
    std::optional<RayHit> shot = world.raycast({}, kForward, 50.0f, ~(1u << kIgnoreRaycastLayer));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->body, far_box);
    EXPECT_EQ(shot->collider_user, 222u);

    EXPECT_FALSE(world.raycast({}, kForward, 50.0f, 0u));
    EXPECT_FALSE(world.raycast({}, -kForward, 50.0f, kAllLayers)) << "nothing behind";
}

TEST_F(PhysicsRaycast, PassesThroughTriggerVolumesUnlessAskedToHitThem) {
    // Spans z = 1 to 3, in front of the near box, so it is the nearest hit once triggers count.
    BodyDesc volume = body(box_collider(glm::vec3(1.0f)), {0.0f, 0.0f, 2.0f});
    volume.trigger = true;
    BodyId trigger = world.add(volume);

    std::optional<RayHit> through = world.raycast({}, kForward, 50.0f, kAllLayers);
    ASSERT_TRUE(through);
    EXPECT_EQ(through->body, near_box);

    std::optional<RayHit> onto = world.raycast({}, kForward, 50.0f, kAllLayers, true);
    ASSERT_TRUE(onto);
    EXPECT_EQ(onto->body, trigger);
    EXPECT_NEAR(onto->distance, 1.0f, 1e-3f);
}

TEST_F(PhysicsRaycast, SeesABodyMovedBySetPoseBeforeAnyStep) {
    world.set_pose(near_box, {0.0f, 0.0f, 3.0f}, glm::quat(1, 0, 0, 0));
    // No step comes between the move and the ray: a query using the old pose would report 4.5, not
    // 3 - 0.5 = 2.5.
    std::optional<RayHit> hit = world.raycast({}, kForward, 50.0f, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, RemovedBodiesAreNotHit) {
    world.remove(near_box);
    std::optional<RayHit> hit = world.raycast({}, kForward, 50.0f, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, far_box);
}

struct RangeCase {
    const char* name;
    float surface_distance;
    float range;
    bool expect_hit;
    friend void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }
};

class PhysicsRayRange : public testing::TestWithParam<RangeCase> {};

TEST_P(PhysicsRayRange, HitsOnlyWithinMaxDistance) {
    const RangeCase& c = GetParam();
    World world;
    // The half depth is 0.5, so pushing the centre that much further puts the front face at
    // surface_distance.
    world.add(body(box_collider(glm::vec3(0.5f)), {0.0f, 0.0f, c.surface_distance + 0.5f}));
    std::optional<RayHit> hit = world.raycast({}, kForward, c.range, kAllLayers);
    ASSERT_EQ(hit.has_value(), c.expect_hit);
    if (hit) {
        EXPECT_NEAR(hit->distance, c.surface_distance, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsRayRange,
                         testing::Values(RangeCase{"JustBeyond", 100.5f, 100.0f, false},
                                         RangeCase{"JustWithin", 99.5f, 100.0f, true},
                                         RangeCase{"Near", 0.5f, 1.0f, true},
                                         RangeCase{"NoRange", 0.5f, 0.0f, false}),
                         test::CaseName());

TEST(PhysicsRaycastShapes, ReportsTheCompoundChildThatWasHit) {
    World world;
    BodyDesc shelf;
    shelf.user = 5;
    shelf.colliders = {box_collider(glm::vec3(0.5f), 50), box_collider(glm::vec3(0.25f), 51)};
    // Relative to the body: this child spans x = 1.75 to 2.25, clear of the first child's -0.5 to
    // 0.5. Each ray below can meet just one child, and the hit names its index in colliders.
    shelf.colliders[1].offset = {2.0f, 0.0f, 0.0f};
    shelf.position = {0.0f, 0.0f, 5.0f};
    BodyId id = world.add(shelf);

    std::optional<RayHit> hit = world.raycast({2.0f, 0.0f, 0.0f}, kForward, 20.0f, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, id);
    EXPECT_EQ(hit->collider, 1);
    EXPECT_EQ(hit->collider_user, 51u);
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);

    std::optional<RayHit> first = world.raycast({}, kForward, 20.0f, kAllLayers);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider, 0);
    EXPECT_EQ(first->collider_user, 50u);
}

TEST(PhysicsRaycastShapes, BodyScaleSizesAndPlacesTheColliders) {
    World world;
    BodyDesc desc;
    desc.colliders = {box_collider(glm::vec3(0.5f))};
    desc.colliders[0].offset = {1.0f, 0.0f, 0.0f};
    desc.position = {0.0f, 0.0f, 10.0f};
    // Scales the offset as well as the half extents: x runs from 2 - 1 = 1 to 3, while y stays
    // within -0.5 to 0.5.
    desc.scale = {2.0f, 1.0f, 3.0f};
    world.add(desc);

    // The collider's centre moves to x = 2 and its depth grows to 3 (front face at z = 8.5).
    std::optional<RayHit> hit = world.raycast({2.0f, 0.0f, 0.0f}, kForward, 20.0f, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
    EXPECT_FALSE(world.raycast({2.0f, 0.6f, 0.0f}, kForward, 20.0f, kAllLayers))
        << "y was not scaled";
    // Inside the scaled width, which ends at x = 3; with the size left unscaled the box would end
    // at 2.5.
    EXPECT_TRUE(world.raycast({2.9f, 0.0f, 0.0f}, kForward, 20.0f, kAllLayers));
}

}  // namespace
}  // namespace br::physics
