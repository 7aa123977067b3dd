// Builds the props that move or watch: turntable, launcher with its catch zones, the fail zone with
// its letters and figure, and the bottles that move at start or smash when something drops on them.
#include <cmath>

#include <fmt/format.h>

#include "content/prop_kinds.hpp"
#include "level/complete_failed.hpp"
#include "level/props/Rotate.hpp"
#include "level/props/add_force_script.hpp"
#include "level/props/bottle_motion.hpp"
#include "level/props/bottle_trigger_script.hpp"
#include "level/props/destructable_bottle.hpp"
#include "level/props/shatter_sensor.hpp"
#include "level/props/trigger_for_level_5.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/media/visual.hpp"
#include "scenes/level_content_build.hpp"

namespace br {
namespace {

constexpr float kDiscTop = prop_size::kTurntableTop, kDiscRadius = prop_size::kTurntableRadius;
constexpr float kLetterMass = 0.6f, kFigureMass = 6.0f;
// Where a thrown bottle sits in the launcher's cup, above the launcher's own collider.
constexpr Vec3 kCup{0.0f, prop_size::kLauncherCup, 0.0f};

GameObject& trigger_box(Engine& e, GameObject& parent, const std::string& name, const Zone& zone) {
    GameObject& o = e.create(name, &parent);
    o.local_position = zone.position;
    Collider& c = o.add<Collider>();
    c.shape.half_extents = zone.size * 0.5f;
    c.is_trigger = true;
    return o;
}

}  // namespace

// The disc turns (Rotate) and carries its bottles; they are kinematic, held in their holders.
void build_turntable(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    Engine& e = ctx.engine;
    GameObject& disc = e.create("turntable", &root);
    disc.local_position = p.position;
    disc.local_rotation = props::yaw_rotation(p.yaw);
    props::add_visual(disc, "turntable");
    Collider& c = disc.add<Collider>();
    c.shape.shape = physics::Shape::Cylinder;
    c.shape.half_extents = Vec3(kDiscRadius, kDiscTop / 2, kDiscRadius);
    c.shape.offset = Vec3(0, kDiscTop / 2, 0);
    disc.add<Rotate>();
    for (const RingBottle& b : p.ring) {
        const float a = glm::radians(b.angle);
        GameObject& bottle = build_bottle(
            ctx, &disc, b.name, {b.radius * std::sin(a), kDiscTop, b.radius * std::cos(a)}, 1.0f,
            ctx.tuning.bottle_mass);
        bottle.get<RigidBody>()->kinematic = true;
    }
}

// The launcher throws its ten hidden bottles to world -x; catch zones lie where they come down.
void build_launcher(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    Engine& e = ctx.engine;
    GameObject& launcher = e.create("launcher", &root);
    launcher.local_position = p.position;
    launcher.local_rotation = props::yaw_rotation(p.yaw);
    props::add_visual(launcher, "launcher");
    props::solid(e, &launcher, "launcher_frame", {0, 0.3f, 0}, {0.3f, 0.3f, 0.42f});
    add_force_script& script = launcher.add<add_force_script>();
    for (std::size_t i = 0; i < p.thrown.size(); ++i) {
        GameObject& bottle =
            build_bottle(ctx, &root, p.thrown[i], p.position + kCup, 1.0f, ctx.tuning.thrown_mass);
        bottle.set_shown(false);
        script.bottles.push_back(bottle.ref());
    }
    for (const Zone& zone : p.catch_zones) {
        GameObject& catcher = trigger_box(e, root, "catch_zone", zone);
        catcher.tag = "bottle_trigger";
        catcher.add<bottle_trigger_script>().bottles = script.bottles;
    }
}

// A ditch that loses the level when a wooden letter or the figure falls into it.
void build_fail_zone(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    GameObject& zone = trigger_box(ctx.engine, root, "fail_zone", {p.position, p.size});
    zone.add<trigger_for_level_5>().failed = ctx.referee;
    GameObject& ditch = ctx.engine.create("ditch", &zone);
    ditch.local_position = Vec3(0, -p.size.y / 2 + 0.01f, 0);
    props::add_visual(ditch, "box", {0.35f, 0.2f, 0.1f, 1.0f}, {p.size.x, 0.02f, p.size.z});
}

void build_letter(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    GameObject& letter =
        props::solid(ctx.engine, &root, p.name, p.position, {0.22f, 0.29f, 0.07f}, {0, 0.29f, 0});
    letter.local_rotation = props::yaw_rotation(p.yaw);
    props::add_visual(letter, "wooden_letter");
    letter.add<RigidBody>().mass = kLetterMass;
}

void build_figure(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    GameObject& figure = ctx.engine.create("3d-model", &root);
    figure.local_position = p.position;
    figure.local_rotation = props::yaw_rotation(p.yaw);
    props::add_visual(figure, "figure");
    Collider& c = figure.add<Collider>();
    c.shape.shape = physics::Shape::Cylinder;
    c.shape.half_extents = Vec3(0.22f, 0.85f, 0.22f);
    c.shape.offset = Vec3(0, 0.85f, 0);
    figure.add<RigidBody>().mass = kFigureMass;
}

void build_bottle_prop(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    Engine& e = ctx.engine;
    GameObject& bottle =
        build_bottle(ctx, &root, p.name, p.position, p.scale, ctx.tuning.bottle_mass);
    if (p.motion) {
        GameObject& mover = e.create("bottle_motion", &root);
        mover.add<bottle_motion>().bottle = bottle.ref();
    }
    if (!p.fragile) return;
    // Its broken model waits hidden at its spot; the space just above it is watched.
    GameObject& broken = build_broken_bottle(ctx, &root, p.name, false);
    broken.local_position = p.position;
    broken.set_shown(false);
    destructable_bottle& fragile = bottle.add<destructable_bottle>();
    fragile.destructed_bottle = broken.ref();
    const float top = p.position.y + ctx.tuning.bottle_height * p.scale;
    GameObject& sensor =
        trigger_box(e, root, "fragile_sensor",
                    {p.position + Vec3(0, top - p.position.y + 0.12f, 0), Vec3(0.3f, 0.2f, 0.3f)});
    sensor.add<shatter_sensor>().bottle = &fragile;
}

}  // namespace br
