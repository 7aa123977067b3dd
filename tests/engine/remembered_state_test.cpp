// What the engine remembers between calls (live flags, world transforms, the frame's component
// list, which objects have bodies) must follow every change made after it was remembered.
#include <gmock/gmock.h>

#include <glm/gtc/matrix_transform.hpp>

#include "fixture.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"

namespace br::test {
namespace {

using ::testing::ElementsAre;

TEST_F(EngineTest, LiveFlagFollowsShowingReparentingAndTemplates) {
    GameObject& top = engine->create("top");
    GameObject& middle = engine->create("middle", &top);
    GameObject& leaf = engine->create("leaf", &middle);
    GameObject& elsewhere = engine->create("elsewhere");
    GameObject& pattern = engine->create_template("pattern");
    GameObject& inside = engine->create("inside", &pattern);

    // One change and the live flags expected right after it. The steps build on each other, so
    // their order matters.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool middle_live, leaf_live;
    };
    // Worth following: after the second step middle is still under the hidden top while leaf, now
    // under elsewhere, is live. In the last step leaf is live with no parent at all, because its
    // own shown flag was never touched.
    const std::vector<Step> steps = {
        {"top hidden", [&] { top.set_shown(false); }, false, false},
        {"leaf moved out from under it", [&] { leaf.set_parent(&elsewhere); }, false, true},
        {"new parent hidden", [&] { elsewhere.set_shown(false); }, false, false},
        {"moved back under the hidden top", [&] { leaf.set_parent(&middle); }, false, false},
        {"top shown again", [&] { top.set_shown(true); }, true, true},
        {"middle hidden", [&] { middle.set_shown(false); }, false, false},
        {"leaf under a template", [&] { leaf.set_parent(&inside); }, false, false},
        {"leaf under nothing", [&] { leaf.set_parent(nullptr); }, false, true},
    };
    for (const Step& s : steps) {
        s.change();
        // Asking after each step also makes the engine hold an answer that the next step must
        // overturn.
        EXPECT_EQ(middle.live(), s.middle_live) << s.what;
        EXPECT_EQ(leaf.live(), s.leaf_live) << s.what;
    }
    EXPECT_FALSE(inside.live());
    GameObject& copy = engine->instantiate(pattern, Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_TRUE(copy.live());
    // Only the copy of inside is expected, as leaf was moved out of the template in the last step.
    // ASSERT keeps children()[0] below from reading an empty list.
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_TRUE(copy.children()[0]->live());
    EXPECT_FALSE(inside.live()) << "the template itself stays out of play";
    // middle has been hidden since the sixth step, so a new object must take its state from its
    // parent from the start.
    GameObject& born_hidden = engine->create("born", &middle);
    EXPECT_FALSE(born_hidden.live()) << "created under a hidden parent";
}

glm::mat4 local_matrix(const GameObject& o) {
    // Worked out from the local fields on each call, with nothing kept, which makes it a fair
    // measure for the engine's remembered matrices. Read from the right: scale, then turn, then
    // move.
    return glm::translate(glm::mat4(1.0f), o.local_position) * glm::mat4_cast(o.local_rotation) *
           glm::scale(glm::mat4(1.0f), o.local_scale);
}

void expect_matrix_near(const glm::mat4& a, const glm::mat4& b, const char* what) {
    // GLM indexes a matrix by column first, so a[c][r] is row r of column c.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << what;
}

// Game code writes local fields directly: a remembered transform must notice, at any depth.
TEST_F(EngineTest, WorldTransformsFollowDirectWritesAnywhereUpTheChain) {
    GameObject& root = engine->create("root");
    GameObject& arm = engine->create("arm", &root);
    GameObject& hand = engine->create("hand", &arm);
    GameObject& other = engine->create("other");
    arm.local_position = {0, 1, 0};
    hand.local_position = {0, 0, 2};
    other.local_position = {5, 0, 0};

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The first step changes nothing on purpose: it gets the transforms worked out once, so that
    // each later step has a remembered value to make stale.
    const std::vector<Step> steps = {
        {"first look", [] {}},
        {"root moved",
         [&] {
             root.local_position = {3, 0, 0};
         }},
        {"root turned",
         [&] {
             root.local_rotation = quat_from_euler({0, 90, 0});
         }},
        {"arm scaled",
         [&] {
             arm.local_scale = {2, 2, 2};
         }},
        {"hand moved",
         [&] {
             hand.local_position = {1, 0, 0};
         }},
        {"arm given a new parent", [&] { arm.set_parent(&other); }},
        {"the new parent moved",
         [&] {
             // From the step before, other stands at the top of the chain and root no longer has
             // any effect on hand.
             other.local_position = {0, 0, -4};
         }},
        {"hand placed in world space",
         [&] {
             // Goes through set_position, which has to find the local offset itself. With other at
             // (0, 0, -4) and arm at (0, 1, 0) with scale 2, that offset is ((7, 8, 9) - (0, 1,
             // -4)) / 2 = (3.5, 3.5, 6.5).
             hand.set_position({7, 8, 9});
         }},
    };
    for (const Step& s : steps) {
        s.change();
        // The parent is looked up anew in each step because it changes from root to other halfway
        // through.
        const glm::mat4 expected =
            local_matrix(*arm.parent()) * local_matrix(arm) * local_matrix(hand);
        expect_matrix_near(hand.world_matrix(), expected, s.what);
        EXPECT_NEAR(glm::distance(hand.position(), Vec3(expected[3])), 0.0f, 1e-5f) << s.what;
        const Quat turn = arm.parent()->local_rotation * arm.local_rotation * hand.local_rotation;
        // A quaternion and its negative describe the same turn, so the size of the dot product is
        // compared with 1 and its sign is ignored.
        EXPECT_NEAR(std::abs(glm::dot(hand.rotation(), glm::normalize(turn))), 1.0f, 1e-5f)
            << s.what;
        // The top object's scale is left out because no step changes it from 1.
        EXPECT_NEAR(hand.world_scale().x, arm.local_scale.x * hand.local_scale.x, 1e-6f) << s.what;
    }
    // The loop compares against local fields that set_position has itself rewritten, so the world
    // position asked for needs this check of its own.
    EXPECT_NEAR(glm::distance(hand.position(), Vec3(7, 8, 9)), 0.0f, 1e-4f);
}

// Shows a hidden recorder and switches an idle one back on during the start phase.
class Switcher : public Behaviour<Switcher> {
    BR_CLASS_NAME(Switcher)
public:
    // Both pointers must be set before the first frame, since start uses them without a null
    // check.
    GameObject* to_show = nullptr;
    Component* to_enable = nullptr;
    void start() override {
        to_show->set_shown(true);
        to_enable->set_enabled(true);
    }
};

TEST_F(EngineTest, ComponentsSwitchedOnDuringTheStartPhaseKeepTheirPlaceInTheFrame) {
    Recorder& idle = recorder("idle");
    frames(1);  // idle has started
    idle.set_enabled(false);
    Recorder& late = recorder("late");
    // Hidden before any frame has run, so late has woken but not started; showing it later writes
    // an enable and no awake.
    late.object().set_shown(false);
    Switcher& switcher = engine->create("switcher").add<Switcher>();
    switcher.to_show = &late.object();
    switcher.to_enable = &idle;
    journal().clear();
    frames(1);
    // The shown one is enabled at once but starts next frame; the switched one, already started,
    // updates in this very frame.
    EXPECT_THAT(journal(), ElementsAre("late:enable", "idle:enable", "idle:update"));
    journal().clear();
    frames(1);
    // The start comes ahead of all updates, and the updates follow the order of creation, idle
    // before late, not the order of switching on.
    EXPECT_THAT(journal(), ElementsAre("late:start", "idle:update", "late:update"));
}

GameObject& box(Engine& e, const char* name, Vec3 at) {
    GameObject& o = e.create(name);
    o.local_position = at;
    // Half extents of 0.5 make a cube with sides of 1, so the box at z = 10 has its front face at
    // z = 9.5.
    o.add<Collider>().shape.half_extents = Vec3(0.5f);
    return o;
}

GameObject* hit_ahead(Engine& e) {
    // Looks from the origin along +z and takes the nearest hit. Each object added below stands
    // closer than the last, at 10, 5, 3 and 1, so the answer changes as soon as its body exists.
    auto hit = e.physics().raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    return hit ? hit->object : nullptr;
}

// Bodies are looked for only when the scene's structure changed: every kind of change counts.
TEST_F(EngineTest, ObjectsGetBodiesWhenTheyComeIntoPlayAfterTheWorldWasSynced) {
    GameObject& far_box = box(*engine, "far", {0, 0, 10});
    frames(2);
    ASSERT_EQ(hit_ahead(*engine), &far_box);

    GameObject& near_box = box(*engine, "near", {0, 0, 5});
    // No frame has run since the box was created, so the query itself has to notice the new
    // object.
    EXPECT_EQ(hit_ahead(*engine), &near_box) << "created after the first sync";

    near_box.set_shown(false);
    frames(1);
    EXPECT_EQ(hit_ahead(*engine), &far_box) << "hidden";
    near_box.set_shown(true);
    EXPECT_EQ(hit_ahead(*engine), &near_box) << "shown again";

    GameObject& holder = engine->create("holder");
    holder.local_position = {0, 0, 3};
    Collider& later = holder.add<Collider>();
    // Switched off before the frame, so the engine passes over holder once without a usable
    // collider, and the ray goes on to the box at z = 5.
    later.set_enabled(false);
    frames(1);
    EXPECT_EQ(hit_ahead(*engine), &near_box) << "its collider is off";
    later.set_enabled(true);
    EXPECT_EQ(hit_ahead(*engine), &holder) << "its collider switched on";

    GameObject& bare = engine->create("bare");
    bare.local_position = {0, 0, 1};
    // Lets the engine see the object while it has no collider; adding one afterwards must still
    // count as a change.
    frames(1);
    // At z = 1 this box reaches from 0.8 to 1.2, clear of the ray's starting point and in front of
    // everything else.
    bare.add<Collider>().shape.half_extents = Vec3(0.2f);
    EXPECT_EQ(hit_ahead(*engine), &bare) << "collider added to an object seen before";
}

}  // namespace
}  // namespace br::test
