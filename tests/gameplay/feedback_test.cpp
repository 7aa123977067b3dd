// What a shot tells the player: the hit mark on a counted break only, the first-run hint until the
// first shot, the glass that flies, the result panel's stars ringing.
#include <glm/gtx/quaternion.hpp>

#include "gameplay_fixture.hpp"
#include "level/first_run_hint.hpp"
#include "level/hit_marker.hpp"
#include "level/props/burst_pieces.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/media/media.hpp"
#include "platform/media/visual.hpp"
#include "platform/ui/ui.hpp"

namespace br::test {
namespace {

// Plays short pieces of real levels and checks what the player is shown after a shot: the hit
// mark, the first-run hint, the flying shards and the ringing stars. start_level loads a level and
// presses the instruction panel's button; only then do the tests aim and fire with shoot_at. The
// effects are read from the live components some frames later, so each check depends on the frames
// run since the shot. The tumbling test builds its own pieces and needs no level.
class FeedbackTest : public GameplayTest {
protected:
    void start_level(int n) {
        load_level(n);
        frames(2);
        // Finds the button by the operation bound to it, not by its name or place, so a changed
        // layout doesn't matter.
        for (GameObject* o : engine->all_objects())
            if (Button* b = o->get<Button>(); b && b->pressable())
                for (const Binding& binding : b->bindings)
                    if (binding.name() == "pause_resume.Instruction_panel") b->click();
        frames(1);
    }
    // Turns the gun's camera onto `at` and fires one shot.
    void shoot_at(Vec3 at) {
        Gun* gun = engine->find_component<Gun>();
        ASSERT_NE(gun, nullptr);
        GameObject& cam = gun->fpsCam->object();
        // The camera turns and the gun fires in the same call with no frame between, so nothing
        // that runs per frame can move the aim.
        cam.set_rotation(look_rotation(at - cam.position()));
        gun->shoot();
    }
    Vec3 bottle_middle(const char* name) {
        // at(0) throws when no live bottle has this name, so the test fails there and no shot is
        // fired.
        return live_named(name).at(0)->position() + Vec3(0, 0.15f, 0);
    }
    bool marker_shown() {
        // A missing component or mark also gives false. A check for false proves something only
        // beside one for true in the same test.
        auto* h = engine->find_component<hit_marker>();
        return h && h->marker && h->marker->live();
    }
    bool hint_shown() {
        auto* h = engine->find_component<first_run_hint>();
        return h && h->hint && h->hint->live();
    }
};

TEST_F(FeedbackTest, TheHitMarkShowsBrieflyOnACountedBreakOnly) {
    start_level(1);
    EXPECT_FALSE(marker_shown());
    // The bottle is still standing after this miss, so the same name can be aimed at again below.
    shoot_at(bottle_middle("GB") + Vec3(0, 5, 0));  // over the bottle: a miss
    frames(1);
    EXPECT_FALSE(marker_shown());
    shoot_at(bottle_middle("GB"));
    frames(1);
    EXPECT_TRUE(marker_shown());
    frames(20);  // a third of a second
    EXPECT_FALSE(marker_shown());
    shoot_at(live_named("crate").at(0)->position() + Vec3(0, 0.25f, 0));  // breaks, not counted
    frames(1);
    EXPECT_FALSE(marker_shown());
}

TEST_F(FeedbackTest, TheFirstRunHintShowsOnLevelOneUntilTheFirstShot) {
    start_level(1);
    ASSERT_TRUE(hint_shown());
    EXPECT_EQ(engine->find_component<first_run_hint>()->hint->get<Text>()->text,
              "Drag to aim \u00b7 Tap FIRE to shoot");
    shoot_at(bottle_middle("GB") + Vec3(0, 5, 0));
    frames(1);
    EXPECT_FALSE(hint_shown()) << "gone at the first shot, hit or miss";
    frames(30);
    EXPECT_FALSE(hint_shown());

    // The two conditions are tried one at a time: first level 1 with a level already completed,
    // then level 2 with the key set back to 0.
    prefs->set_int(keys::level_complete, 1);  // not a first run any more
    start_level(1);
    EXPECT_FALSE(hint_shown());
    prefs->set_int(keys::level_complete, 0);
    start_level(2);
    EXPECT_FALSE(hint_shown());
}

TEST_F(FeedbackTest, ABrokenBottleThrowsTwentyGlintingShardsThatFallAndStay) {
    start_level(1);
    shoot_at(bottle_middle("GB"));
    frames(1);
    auto* burst = engine->find_component<burst_pieces>();
    ASSERT_NE(burst, nullptr);
    ASSERT_GE(burst->pieces.size(), 20u);
    int glints = 0;
    for (const ObjectRef& p : burst->pieces) {
        const Visual* v = p->get<Visual>();
        ASSERT_NE(v, nullptr);
        // Counts nearly white pieces: the comparison adds 1 when red and green are above 0.95 and
        // blue above 0.85, otherwise 0.
        glints += v->color.r > 0.95f && v->color.g > 0.95f && v->color.b > 0.85f;
    }
    EXPECT_GE(glints, 5);
    const Vec3 spot = burst->object().position();
    float spread = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        for (const ObjectRef& p : burst->pieces) {
            const Vec3 d = p->position() - spot;
            // Keeps the widest distance reached in any frame. Height is left out, so a piece that
            // only drops straight down adds nothing.
            spread = std::max(spread, std::sqrt(d.x * d.x + d.z * d.z));
        }
    }
    EXPECT_GT(spread, 0.3f) << "the pieces fly apart";
    seconds(2.0f);
    int down = 0;
    for (const ObjectRef& p : burst->pieces) {
        EXPECT_TRUE(p && p->live()) << "still to be seen";
        down += p->position().y < 0.85f;
    }
    EXPECT_EQ(down, static_cast<int>(burst->pieces.size())) << "all fallen to the table or ground";
}

// Pieces high in the sky and a metre apart touch nothing, so any turn is their own spin: each
// tumbles from the break on, about an axis of its own.
TEST_F(FeedbackTest, ShardsTumbleInFlightBeforeTheyTouchAnything) {
    GameObject& broken = engine->create("GB_broken");
    broken.local_position = Vec3(0.0f, 40.0f, 0.0f);
    burst_pieces& burst = broken.add<burst_pieces>();
    for (int i = 0; i < 3; ++i) {
        GameObject& piece = engine->create("bottle_shard", &broken);
        piece.local_position = Vec3(static_cast<float>(i), 0.0f, 0.0f);
        piece.add<Collider>().shape.half_extents = Vec3(0.02f, 0.006f, 0.016f);
        piece.add<RigidBody>().mass = 0.03f;
        // The list must be filled before the first frame, since the burst scatters the pieces it
        // holds.
        burst.pieces.push_back(piece.ref());
    }
    frames(2);  // the pieces are scattered and join the physics world
    std::vector<Quat> before;
    std::vector<Vec3> spins;
    for (const ObjectRef& p : burst.pieces) {
        before.push_back(p->rotation());
        spins.push_back(p->get<RigidBody>()->angular_velocity());
    }
    seconds(0.25f);
    for (std::size_t i = 0; i < burst.pieces.size(); ++i) {
        const GameObject& p = *burst.pieces[i];
        EXPECT_GT(p.position().y, 38.0f) << "still in the air";
        // The inverse of the old rotation times the new one is the turn made since the snapshot.
        // At the least spin accepted below, 5 radians a second, 0.25 s give 1.25 radians, about 72
        // degrees, so 45 leaves room for slowing down.
        EXPECT_GT(glm::degrees(glm::angle(glm::inverse(before[i]) * p.rotation())), 45.0f)
            << "piece " << i << " turned by itself";
        EXPECT_GT(glm::length(spins[i]), 5.0f) << "piece " << i;
        // Compares each pair once. The absolute value makes opposite spins count as the same axis,
        // and 0.99 means the axes must be at least about 8 degrees apart.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_LT(std::abs(glm::dot(glm::normalize(spins[i]), glm::normalize(spins[j]))), 0.99f)
                << "pieces " << i << " and " << j << " spin about the same axis";
    }
}

TEST_F(FeedbackTest, TheCompletePanelsStarsRing) {
    start_level(1);
    shoot_at(bottle_middle("GB"));
    frames(2);
    shoot_at(bottle_middle("RB"));
    frames(2);
    seconds(1.2f);
    int rang = 0;
    for (GameObject* o : engine->all_objects())
        if (const AudioSource* s = o->get<AudioSource>(); s && s->clip == "star" && o->live())
            rang += s->plays();
    EXPECT_EQ(rang, 3) << "three stars lit, three rings";
}

}  // namespace
}  // namespace br::test
