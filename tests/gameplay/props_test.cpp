// The level props on small scenes with the real physics: what enters the fail zone and the catch
// zones, a launcher short of bottles, the fragile bottle, and broken pieces that scatter sanely.
#include <fmt/format.h>

#include "content/levels.hpp"
#include "gameplay_fixture.hpp"
#include "level/props/add_force_script.hpp"
#include "level/props/bottle_trigger_script.hpp"
#include "level/props/burst_pieces.hpp"
#include "level/props/destructable_bottle.hpp"
#include "level/props/shatter_sensor.hpp"
#include "level/props/trigger_for_level_5.hpp"
#include "platform/engine/physics_components.hpp"
#include "scenes/level_content_build.hpp"

namespace br::test {
namespace {

// Each test starts with a floor and drops things onto it. The helpers only build objects: nothing
// falls or enters a zone until the test advances time with frames() or seconds().
class PropsTest : public GameplayTest {
protected:
    PropsTest() {
        GameObject& ground = engine->create("Ground");
        Collider& c = ground.add<Collider>();
        c.shape.half_extents = Vec3(50, 0.5f, 50);
        // The box is 1 high and centred at -0.5, so the floor's top is at y = 0 and every height
        // in these tests is a height above it.
        c.shape.offset = Vec3(0, -0.5f, 0);
    }
    // A cube 0.2 wide that falls, because it has a RigidBody. At rest its centre is about 0.1
    // above the floor.
    GameObject& body(const std::string& name, Vec3 at, int layer = 0) {
        GameObject& o = engine->create(name);
        o.local_position = at;
        o.layer = layer;
        o.add<Collider>().shape.half_extents = Vec3(0.1f);
        o.add<RigidBody>().mass = 1.0f;
        return o;
    }
    // Takes the full size, not half extents: {20, 1, 2} at y = 0.5 spans x -10 to 10, y 0 to 1 and
    // z -1 to 1. With no RigidBody it stays where it is put.
    GameObject& zone(const std::string& name, Vec3 at, Vec3 size) {
        GameObject& o = engine->create(name);
        o.local_position = at;
        Collider& c = o.add<Collider>();
        c.shape.half_extents = size * 0.5f;
        c.is_trigger = true;
        return o;
    }
    int log_count(const std::string& line) const {
        int n = 0;
        // Counts whole-line matches only; a line that merely contains the text adds nothing.
        for (const std::string& l : engine->log().lines()) n += l == line;
        return n;
    }
};

TEST_F(PropsTest, FailZoneFailsOnlyForTheExactNames) {
    prefs->set_float(keys::time, 30.0f);
    prefs->set_int(keys::totalBottles, 4);
    prefs->set_int(keys::num_shots, 9);
    complete_failed& referee = engine->create("GameController").add<complete_failed>();
    zone("fail_zone", {0, 0.5f, 0}, {20, 1, 2}).add<trigger_for_level_5>().failed = &referee;
    frames(2);
    const struct {
        const char* name;
        bool fails;
    } cases[] = {{"C", true},  {"J", true},         {"L", true},   {"3d-model", true},
                 {"c", false}, {"3D-model", false}, {"CC", false}, {"GB", false}};
    float x = -9.0f;
    for (const auto& c : cases) {
        complete_failed::temp = false;  // each drop on its own: a failure leaves the level decided
        // x moves on before it is used, so the eight drops land at -7, -5 and so on up to 7. All
        // are inside the zone and too far apart to touch each other.
        body(c.name, {x += 2.0f, 2.0f, 0});
        seconds(1.0f);
        EXPECT_EQ(complete_failed::temp, c.fails) << c.name;
    }
}

TEST_F(PropsTest, CatchZoneHidesTheBottleThrownLastWhateverEnters) {
    std::vector<ObjectRef> thrown;
    // These have no collider, so they cannot set off a zone themselves; only the dropped bodies
    // do.
    for (int i = 0; i < 4; ++i) thrown.push_back(engine->create(fmt::format("thrown{}", i)).ref());
    GameObject& tagged = zone("catch_zone", {0, 0.5f, 0}, {2, 1, 2});
    tagged.tag = "bottle_trigger";
    tagged.add<bottle_trigger_script>().bottles = thrown;
    zone("untagged", {10, 0.5f, 0}, {2, 1, 2}).add<bottle_trigger_script>().bottles = thrown;
    // This static index is shared by both zones and selects thrown[2].
    add_force_script::temp2 = 2;

    // The untagged zone is tried first, while all four bottles are still shown, so any effect it
    // had would be visible.
    body("untagged_drop", {10, 2.0f, 0});
    seconds(1.0f);
    for (const ObjectRef& b : thrown) EXPECT_TRUE(b->shown());
    EXPECT_EQ(log_count("ontrigger"), 0);

    // The crate is not in the list, yet the bottle hidden is the one the index selects.
    body("crate", {0, 2.0f, 0});
    seconds(1.0f);
    EXPECT_FALSE(thrown[2]->shown());
    EXPECT_TRUE(thrown[0]->shown() && thrown[1]->shown() && thrown[3]->shown());
    EXPECT_EQ(log_count("ontrigger"), 1);
}

TEST_F(PropsTest, CatchZoneWithTheLastBottleGoneOrOutOfItsListDoesNothing) {
    std::vector<ObjectRef> thrown{engine->create("thrown0").ref(), engine->create("thrown1").ref()};
    GameObject& catcher = zone("catch_zone", {0, 0.5f, 0}, {2, 1, 2});
    catcher.tag = "bottle_trigger";
    catcher.add<bottle_trigger_script>().bottles = thrown;
    // The list keeps its entry for the destroyed object, so index 1 is in range but refers to
    // nothing live.
    engine->destroy(*thrown[1]);
    add_force_script::temp2 = 1;
    body("a", {0, 2.0f, 0});
    seconds(1.0f);
    // Index 7 is past the end of a list of two.
    add_force_script::temp2 = 7;
    body("b", {0.5f, 2.0f, 0});
    seconds(1.0f);
    EXPECT_TRUE(thrown[0]->shown());
    // Two lines prove that both drops reached the handler, so the bottle left showing is not the
    // result of a missed zone.
    EXPECT_EQ(log_count("ontrigger"), 2);
}

// The launcher reads ten bottles; one set up with fewer throws what it has and then stops.
TEST_F(PropsTest, LauncherShortOfBottlesStopsAtItsLast) {
    add_force_script& launcher = engine->create("launcher").add<add_force_script>();
    for (int i = 0; i < 4; ++i) {
        GameObject& b = body(fmt::format("GB{}", i), {0, 1.0f, 2.0f * static_cast<float>(i)});
        // Hidden at the start, so a bottle shown at the end must have been thrown.
        b.set_shown(false);
        launcher.bottles.push_back(b.ref());
    }
    seconds(20.0f, 0.05f);
    EXPECT_EQ(launcher.temp, 4);
    // Exactly one message in the whole run: the launcher does not keep retrying the missing index.
    EXPECT_EQ(log_count("add_force_script: no bottle 4 to throw"), 1);
    for (const ObjectRef& b : launcher.bottles) EXPECT_TRUE(b->shown());
}

TEST_F(PropsTest, FragileBottleSmashesUnderABodyButNotUnderShards) {
    GameObject& bottle = body("RB", {0, 0.15f, 0});
    GameObject& broken = engine->create("RB_broken");
    broken.set_shown(false);
    destructable_bottle& fragile = bottle.add<destructable_bottle>();
    fragile.destructed_bottle = broken.ref();
    // The sensor spans y 0.4 to 0.6, above the bottle's top at 0.25, so the bottle does not
    // trigger it by itself.
    zone("fragile_sensor", {0, 0.5f, 0}, {0.4f, 0.2f, 0.4f}).add<shatter_sensor>().bottle =
        &fragile;
    seconds(0.5f);
    body("bottle_shard", {0, 1.5f, 0}, physics::kIgnoreRaycastLayer);
    seconds(1.0f);
    ASSERT_TRUE(bottle.live());
    EXPECT_FALSE(broken.shown());
    // Same drop point as the shard, but on the default layer and under another name.
    body("GB", {0, 1.5f, 0});
    seconds(1.0f);
    EXPECT_TRUE(live_named("RB").empty());
    EXPECT_TRUE(broken.shown());
}

// A broken bottle appears where the whole bottle still is until the end of the frame (a thrown one
// flying on); its shards must not be swept along or flung out of it, and they come to rest on the
// ground round the spot where it broke, and stay.
TEST_F(PropsTest, ShardsFlyApartGentlyFallAndStay) {
    const GameplayTuning tuning = load_tuning();
    const LevelBuildContext ctx{*engine, tuning, nullptr};
    GameObject& whole = build_bottle(ctx, nullptr, "GB", {0, 3, 0}, 1.0f, tuning.thrown_mass);
    // A speed of 10, from 8 sideways and 6 up, so that motion passed on to the shards would show.
    whole.get<RigidBody>()->set_velocity({-8, 6, 0});
    frames(2);
    GameObject& model = build_broken_bottle(ctx, nullptr, "GB", true);
    // Read after the two frames of flight, since the bottle has already left its starting point.
    const Vec3 broke_at = whole.position();
    GameObject& copy = engine->instantiate(model, broke_at, whole.rotation());
    // Destroyed only after the copy exists, which sets up the overlap under test.
    engine->destroy(whole);
    frames(3);
    const auto& pieces = copy.get<burst_pieces>()->pieces;
    ASSERT_EQ(static_cast<int>(pieces.size()), tuning.shards);
    // Speed plus lift is the most the two can add up to in any direction; half as much again is
    // leeway. With 2 and 1 the limit would be 4.5.
    for (const ObjectRef& p : pieces)
        EXPECT_LT(glm::length(p->get<RigidBody>()->velocity()),
                  1.5f * (tuning.shard_speed + tuning.shard_lift));
    seconds(5.0f);
    for (const ObjectRef& p : pieces) {
        ASSERT_TRUE(p);
        const Vec3 at = p->position();
        // Height is left out, so the fall from about 3 up does not count as flying off.
        const float off = glm::length(Vec3(at.x - broke_at.x, 0, at.z - broke_at.z));
        EXPECT_LT(at.y, 0.05f) << "a shard did not come down";
        EXPECT_GT(off, 0.05f) << "a shard did not fly off";
        EXPECT_LT(off, 4.0f) << "a shard flew too far";
    }
}

}  // namespace
}  // namespace br::test
