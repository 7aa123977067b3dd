// Builds a level's root from its file: stage, bottles, crates, barrels, shelves, tables, targets,
// scenery, and the broken models the gun leaves behind.
#include "scenes/level_content_build.hpp"

#include <array>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "content/prop_kinds.hpp"
#include "level/Target.hpp"
#include "level/props/burst_pieces.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/media/visual.hpp"

namespace br {

namespace {

using namespace prop_size;
constexpr float kLooseBarrelMass = 15.0f, kLooseTargetMass = 0.5f;
// The golden angle in radians, about 137.5 degrees. Turning by it from one shard to the next keeps
// successive shards from lining up.
constexpr float kGoldenAngle = 2.39996f;
const glm::vec4 kGlint{1.0f, 0.98f, 0.9f, 0.95f};

// The collider is raised by half the crate's height, so p.position is the middle of its base, not
// its centre. No body is added here.
void build_crate(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    GameObject& crate = props::solid(ctx.engine, &root, "crate", p.position, Vec3(kCrate / 2),
                                     Vec3(0, kCrate / 2, 0));
    crate.local_rotation = props::yaw_rotation(p.yaw);
    crate.local_scale = Vec3(p.scale);
    props::add_visual(crate, "crate");
}

// Like the crate, the barrel is placed by the middle of its base. p.scale is not read for this
// kind.
void build_barrel(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    GameObject& barrel = ctx.engine.create("barrel", &root);
    barrel.local_position = p.position;
    barrel.local_rotation = props::yaw_rotation(p.yaw);
    props::add_visual(barrel, "barrel");
    Collider& c = barrel.add<Collider>();
    c.shape.shape = physics::Shape::Cylinder;
    // For a cylinder the half extents hold radius, half height, radius.
    c.shape.half_extents = Vec3(kBarrelRadius, kBarrelHeight / 2, kBarrelRadius);
    c.shape.offset = Vec3(0, kBarrelHeight / 2, 0);
    // The body is what sets a loose barrel apart; any other one gets a collider alone.
    if (p.loose) barrel.add<RigidBody>().mass = kLooseBarrelMass;
}

// Two sides, a back and four boards; bottles stand on the boards' tops at 0.04, 0.54, 1.04, 1.54 m.
void build_shelf(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    Engine& e = ctx.engine;
    GameObject& shelf = e.create("shelf", &root);
    shelf.local_position = p.position;
    shelf.local_rotation = props::yaw_rotation(p.yaw);
    props::add_visual(shelf, "shelf");
    // The clear width between the two sides. The back and the boards use it, so they meet the
    // sides without overlapping them.
    const float inner = kShelfWidth - 2 * kShelfBoard;
    // Each side's centre lies half a board in from the edge, which puts its outer face exactly at
    // half of kShelfWidth.
    for (float side : {-1.0f, 1.0f})
        props::solid(e, &shelf, "shelf",
                     {side * (kShelfWidth - kShelfBoard) / 2, kShelfHeight / 2, 0},
                     {kShelfBoard / 2, kShelfHeight / 2, kShelfDepth / 2});
    // The back is 0.02 thick and ends flush with the +z edge, so the shelf is open towards its
    // local -z.
    props::solid(e, &shelf, "shelf", {0, kShelfHeight / 2, kShelfDepth / 2 - 0.01f},
                 {inner / 2, kShelfHeight / 2, 0.01f});
    // Board centres lie at 0.02, 0.52, 1.02 and 1.52. Adding half of kShelfBoard gives the tops
    // listed above only while that thickness is 0.04; change it and the bottles' heights in the
    // level files no longer match.
    for (int i = 0; i < 4; ++i)
        props::solid(e, &shelf, "shelf", {0, 0.02f + 0.5f * static_cast<float>(i), 0},
                     {inner / 2, kShelfBoard / 2, kShelfDepth / 2});
}

void build_table(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    Engine& e = ctx.engine;
    GameObject& table = e.create("table", &root);
    table.local_position = p.position;
    table.local_rotation = props::yaw_rotation(p.yaw);
    props::add_visual(table, "table");
    // The top is 0.06 thick and centred 0.03 below kTableHeight, so things standing on the table
    // rest at exactly that height.
    props::solid(e, &table, "table", {0, kTableHeight - 0.03f, 0},
                 {kTableWidth / 2, 0.03f, kTableDepth / 2});
    // The two low bits of the index pick the corner: 0 is (-x, -z), 1 is (+x, -z), 2 is (-x, +z)
    // and 3 is (+x, +z). Each leg runs from the floor to the underside of the top, hence the 0.06
    // taken off the height.
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1) ? 1.0f : -1.0f, z = (corner & 2) ? 1.0f : -1.0f;
        props::solid(e, &table, "table",
                     {x * (kTableWidth / 2 - 0.08f), (kTableHeight - 0.06f) / 2,
                      z * (kTableDepth / 2 - 0.08f)},
                     {0.035f, (kTableHeight - 0.06f) / 2, 0.035f});
    }
}

// A round board on a stand that shots wear down; a loose one slides when it is hit.
void build_target(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    Engine& e = ctx.engine;
    GameObject& target = e.create("target", &root);
    target.local_position = p.position;
    target.local_rotation = props::yaw_rotation(p.yaw);
    props::add_visual(target, "target");
    target.add<Target>();
    // The board's collider sits on the target object itself, next to the Target component, while a
    // loose target's stand is a separate child.
    Collider& board = target.add<Collider>();
    board.shape.half_extents = Vec3(kTargetHalf, kTargetHalf, 0.03f);
    board.shape.offset = Vec3(0, kTargetCentre, 0);
    if (!p.loose) return;
    target.add<RigidBody>().mass = kLooseTargetMass;
    // The stand's box reaches from the floor to 0.52, giving the loose target a base 0.5 wide and
    // 0.4 deep to rest on.
    props::solid(e, &target, "target_stand", {0, 0.26f, 0.06f}, {0.25f, 0.26f, 0.2f});
}

// Scenery gets a visual and no collider. The prop's type serves as both object name and mesh name,
// so another kind of this sort needs only a row in the builder table and a mesh of that name.
void build_decor(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p) {
    GameObject& o = ctx.engine.create(p.type, &root);
    o.local_position = p.position;
    o.local_rotation = props::yaw_rotation(p.yaw);
    o.local_scale = Vec3(p.scale);
    props::add_visual(o, p.type);
}

// The platform is placed kStageHeight below layout.stage and its box raised by half that height,
// so its top face lies at layout.stage. The marker returned sits at that point with the same yaw,
// as a child of the root rather than of the platform.
GameObject& build_stage(const LevelBuildContext& ctx, GameObject& root, const LevelLayout& layout) {
    GameObject& platform =
        props::solid(ctx.engine, &root, "stage", layout.stage - Vec3(0, kStageHeight, 0),
                     {2.0f, kStageHeight / 2, 1.5f}, {0, kStageHeight / 2, 0});
    platform.local_rotation = props::yaw_rotation(layout.stage_yaw);
    props::add_visual(platform, "stage");
    GameObject& marker = ctx.engine.create("stage_marker", &root);
    marker.local_position = layout.stage;
    marker.local_rotation = props::yaw_rotation(layout.stage_yaw);
    return marker;
}

using PropBuilder = void (*)(const LevelBuildContext&, GameObject&, const PropLayout&);

// The builder of each prop kind (content/prop_kinds.hpp lists the kinds and their fields).
const std::map<std::string, PropBuilder>& prop_builders() {
    // Built once, on the first call, then shared by has_prop_builder and build_level, so the check
    // and the build cannot disagree about the known kinds.
    static const std::map<std::string, PropBuilder> builders{
        {"bottle", build_bottle_prop},  {"crate", build_crate},
        {"barrel", build_barrel},       {"shelf", build_shelf},
        {"table", build_table},         {"target", build_target},
        {"turntable", build_turntable}, {"launcher", build_launcher},
        {"fail_zone", build_fail_zone}, {"letter", build_letter},
        {"figure", build_figure},       {"fence", build_decor},
        {"cactus", build_decor},        {"rock", build_decor},
        {"saloon", build_decor},
    };
    return builders;
}

// Pieces of a broken model, each a small body on the ignore-ray layer so shots fly through them.
GameObject& scatter_root(const LevelBuildContext& ctx, GameObject* parent, const std::string& name,
                         bool as_template, float speed, float lift) {
    GameObject& root =
        as_template ? ctx.engine.create_template(name, parent) : ctx.engine.create(name, parent);
    root.layer = physics::kIgnoreRaycastLayer;
    // add_piece looks this component up on the root to register each piece, so it has to be added
    // before any piece is.
    burst_pieces& burst = root.add<burst_pieces>();
    burst.speed = speed;
    burst.lift = lift;
    return root;
}

// The root must come from scatter_root, since its burst_pieces is used without a null check. The
// layer is set again here because the collider is on the piece, not on the root.
GameObject& add_piece(const LevelBuildContext& ctx, GameObject& root, const std::string& mesh,
                      glm::vec4 color, Vec3 at, float yaw, Vec3 half, float mass) {
    GameObject& piece = props::solid(ctx.engine, &root, mesh, at, half);
    piece.layer = physics::kIgnoreRaycastLayer;
    piece.local_rotation = props::yaw_rotation(yaw);
    props::add_visual(piece, mesh, color);
    piece.add<RigidBody>().mass = mass;
    root.get<burst_pieces>()->pieces.push_back(piece.ref());
    return piece;
}

}  // namespace

bool has_prop_builder(const std::string& type) {
    return prop_builders().count(type) > 0;
}

namespace props {

Quat yaw_rotation(float degrees) {
    return quat_from_euler(Vec3(0.0f, degrees, 0.0f));
}

// Adds a collider but no body; callers that want the object to move add a RigidBody themselves.
// The offset shifts the collider only, so the object's origin can stay at its base.
GameObject& solid(Engine& e, GameObject* parent, const std::string& name, Vec3 local_position,
                  Vec3 half, Vec3 offset) {
    GameObject& o = e.create(name, parent);
    o.local_position = local_position;
    Collider& c = o.add<Collider>();
    c.shape.half_extents = half;
    c.shape.offset = offset;
    return o;
}

void add_visual(GameObject& o, const std::string& mesh, glm::vec4 color, Vec3 size) {
    Visual& v = o.add<Visual>();
    v.mesh = mesh;
    v.color = color;
    v.size = size;
}

}  // namespace props

// Colours are matched by index, so a change to kBottleNames needs the same change in this table. A
// name that is not listed gets a light grey.
glm::vec4 bottle_color(const std::string& name) {
    // In kBottleNames' order: green, red, orange, yellow, blue.
    constexpr std::array<glm::vec4, kBottleNames.size()> kColors{{{0.22f, 0.72f, 0.30f, 1.0f},
                                                                  {0.86f, 0.16f, 0.14f, 1.0f},
                                                                  {0.98f, 0.52f, 0.10f, 1.0f},
                                                                  {0.98f, 0.86f, 0.18f, 1.0f},
                                                                  {0.18f, 0.42f, 0.92f, 1.0f}}};
    for (std::size_t i = 0; i < kBottleNames.size(); ++i)
        if (name == kBottleNames[i]) return kColors[i];
    return {0.9f, 0.9f, 0.9f, 1.0f};
}

// The collider is sized from the tuning for scale 1, and the scale goes on the object. A body is
// always added, which lets build_turntable fetch it and make it kinematic.
GameObject& build_bottle(const LevelBuildContext& ctx, GameObject* parent, const std::string& name,
                         Vec3 position, float scale, float mass) {
    const GameplayTuning& t = ctx.tuning;
    GameObject& bottle = ctx.engine.create(name, parent);
    bottle.local_position = position;
    bottle.local_scale = Vec3(scale);
    props::add_visual(bottle, "bottle", bottle_color(name));
    Collider& c = bottle.add<Collider>();
    c.shape.shape = physics::Shape::Cylinder;
    c.shape.half_extents = Vec3(t.bottle_radius, t.bottle_height / 2, t.bottle_radius);
    c.shape.offset = Vec3(0, t.bottle_height / 2, 0);
    bottle.add<RigidBody>().mass = mass;
    return bottle;
}

// Stacks the shards in a narrow rising spiral, roughly where the bottle stood. Only the root is
// named after the bottle; the name also picks the glass colour.
GameObject& build_broken_bottle(const LevelBuildContext& ctx, GameObject* parent,
                                const std::string& name, bool as_template) {
    const GameplayTuning& t = ctx.tuning;
    GameObject& root =
        scatter_root(ctx, parent, name + "_broken", as_template, t.shard_speed, t.shard_lift);
    root.get<burst_pieces>()->toward_view = t.shard_toward_view;
    for (int i = 0; i < t.shards; ++i) {
        // Runs from 0 to just below 1, so higher shards are smaller but never shrink to nothing.
        // With 10 shards, number 5 has k = 0.5, height 0.14 and half extents 0.018 by 0.006 by
        // 0.015. A count of zero skips the loop, and with it the division.
        const float k = static_cast<float>(i) / static_cast<float>(t.shards);
        const float a = kGoldenAngle * static_cast<float>(i);
        const Vec3 at(0.03f * std::cos(a), 0.03f + 0.22f * k, 0.03f * std::sin(a));
        // Every third piece catches the light: a glint among the coloured glass.
        const glm::vec4 color = i % 3 == 0 ? kGlint : bottle_color(name);
        add_piece(ctx, root, "bottle_shard", color, at, glm::degrees(a),
                  {0.022f - 0.008f * k, 0.006f, 0.018f - 0.006f * k}, t.shard_mass);
    }
    return root;
}

GameObject& build_broken_crate(const LevelBuildContext& ctx, GameObject* parent, bool as_template) {
    const GameplayTuning& t = ctx.tuning;
    GameObject& root =
        scatter_root(ctx, parent, "crate_broken", as_template, t.plank_speed, t.plank_lift);
    // Planks alternate sides and direction while rising 0.09 each: number 0 is at (-0.18, 0.06,
    // -0.15) with yaw 0, number 1 at (0.18, 0.15, 0) with yaw 90, number 2 at (-0.18, 0.24, 0.15)
    // with yaw 0.
    for (int i = 0; i < t.planks; ++i) {
        const float side = (i % 2) ? 1.0f : -1.0f;
        const Vec3 at(side * 0.18f, 0.06f + 0.09f * static_cast<float>(i), (i % 3 - 1) * 0.15f);
        add_piece(ctx, root, "crate_plank", glm::vec4(1.0f), at, 90.0f * static_cast<float>(i % 2),
                  {0.17f, 0.011f, 0.05f}, t.plank_mass);
    }
    return root;
}

BuiltLevel build_level(const LevelBuildContext& ctx, const LevelLayout& layout) {
    BuiltLevel built;
    built.root = &ctx.engine.create(fmt::format("level_{}", layout.number));
    built.root->set_shown(false);
    built.stage_marker = &build_stage(ctx, *built.root, layout);
    // Props are built in file order, straight under the root. An unknown type makes at() throw
    // std::out_of_range, so types should be checked with has_prop_builder beforehand.
    for (const PropLayout& p : layout.props) prop_builders().at(p.type)(ctx, *built.root, p);
    return built;
}

}  // namespace br
