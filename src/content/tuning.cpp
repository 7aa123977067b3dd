// Reading content/gameplay.json, the numbers that set the feel of a level.
#include <fmt/format.h>

#include "content/content_file.hpp"
#include "content/json_reader.hpp"
#include "content/levels.hpp"

namespace br {
namespace {

// The ranges a tuning number may take: degrees of look pitch, metres of a bottle, kilograms of a
// body or a piece, metres per second of a flying piece, pieces of a broken model.
constexpr Range kPitch{-90.0, 90.0};
// The lower bounds here and in kMass are above zero, so neither range includes 0.
constexpr Range kSize{0.001, 10.0};
constexpr Range kMass{0.001, 1000.0};
constexpr Range kSpeed{0.0, 100.0};
// The limit applies to shards and planks separately, so each may go up to 64.
constexpr int kMaxPieces = 64;

// The first list names the fields this section must have, the second those it may leave out. A
// field in the second list is read with the value already in `t` as its fallback, so `t` must hold
// its defaults before this runs.
void read_look(const ContentReader& r, const nlohmann::json& doc, GameplayTuning& t) {
    const nlohmann::json& look = r.object(doc, "look", "");
    r.only_fields(look, "look", {"sensitivityX", "sensitivityY", "minimumY", "maximumY"},
                  {"fov", "start_pitch"});
    t.sensitivityX = r.number(look, "sensitivityX", "look", {0.0, 1000.0});
    t.sensitivityY = r.number(look, "sensitivityY", "look", {0.0, 1000.0});
    t.minimumY = r.number(look, "minimumY", "look", kPitch);
    t.maximumY = r.number(look, "maximumY", "look", kPitch);
    t.fov = r.number_or(look, "fov", "look", t.fov, {1.0, 179.0});
    t.start_pitch = r.number_or(look, "start_pitch", "look", t.start_pitch, kPitch);
}

void read_gun_and_bottle(const ContentReader& r, const nlohmann::json& doc, GameplayTuning& t) {
    const nlohmann::json& gun = r.object(doc, "gun", "");
    r.only_fields(gun, "gun", {"damage", "range", "impactForce"}, {});
    t.damage = r.number(gun, "damage", "gun", {0.0, 10000.0});
    t.range = r.number(gun, "range", "gun", {0.0, kMaxCoordinate});
    t.impactForce = r.number(gun, "impactForce", "gun", {0.0, 10000.0});
    // The range given to the read above starts at 0 itself, so a zero gun range has to be refused
    // here. Written as a negated "above", the test would refuse a NaN too.
    if (!(t.range > 0.0f)) r.fail("gun.range", "must be above 0");
    const nlohmann::json& bottle = r.object(doc, "bottle", "");
    r.only_fields(bottle, "bottle", {"radius", "height", "mass", "thrown_mass"}, {});
    t.bottle_radius = r.number(bottle, "radius", "bottle", kSize);
    t.bottle_height = r.number(bottle, "height", "bottle", kSize);
    t.bottle_mass = r.number(bottle, "mass", "bottle", kMass);
    t.thrown_mass = r.number(bottle, "thrown_mass", "bottle", kMass);
    if (!(t.bottle_mass > 0.0f) || !(t.thrown_mass > 0.0f))
        r.fail("bottle.mass", "must be above 0");
}

// Fills the numbers for broken bottles (shards) and planks. Counts are read as integers and the
// rest as numbers, with kSpeed bounding both the speeds and the lifts.
void read_pieces(const ContentReader& r, const nlohmann::json& doc, GameplayTuning& t) {
    const nlohmann::json& p = r.object(doc, "pieces", "");
    r.only_fields(p, "pieces",
                  {"shards", "shard_mass", "shard_speed", "shard_lift", "planks", "plank_mass",
                   "plank_speed", "plank_lift"},
                  {"shard_toward_view"});
    t.shards = r.integer(p, "shards", "pieces", 0, kMaxPieces);
    t.shard_mass = r.number(p, "shard_mass", "pieces", kMass);
    t.shard_speed = r.number(p, "shard_speed", "pieces", kSpeed);
    t.shard_lift = r.number(p, "shard_lift", "pieces", kSpeed);
    // The one optional field of this section: when it is absent, `t` keeps the value it came with.
    if (p.contains("shard_toward_view"))
        t.shard_toward_view = r.number(p, "shard_toward_view", "pieces", kSpeed);
    t.planks = r.integer(p, "planks", "pieces", 0, kMaxPieces);
    t.plank_mass = r.number(p, "plank_mass", "pieces", kMass);
    t.plank_speed = r.number(p, "plank_speed", "pieces", kSpeed);
    t.plank_lift = r.number(p, "plank_lift", "pieces", kSpeed);
    // The integer reads accept 0, so this is what sets the real minimum of one. With shards 0 and
    // planks 4, both reads pass and the document is refused here.
    if (t.shards < 1 || t.planks < 1) r.fail("pieces", "a broken model needs at least one piece");
}

}  // namespace

// Loads the document, checks the names at its top level, then lets each helper check and fill its
// own section of the same `t`. An empty path stands for the top level, and nested fields are
// reported under their section's name. A new setting needs its name in the matching only_fields
// list as well as a read, or the two disagree about what the file may hold.
GameplayTuning load_tuning() {
    const nlohmann::json doc = load_content("gameplay.json");
    const ContentReader r(content_dir() + "/gameplay.json", 0);
    // Starts from the struct's own defaults. They survive only for fov, start_pitch and
    // shard_toward_view, the three fields a file may omit.
    GameplayTuning t;
    r.only_fields(doc, "", {"eye_height", "look", "gun", "bottle", "pieces", "remote_bullet_bonus"},
                  {});
    t.eye_height = r.number(doc, "eye_height", "", {0.0, 10.0});
    read_look(r, doc, t);
    read_gun_and_bottle(r, doc, t);
    read_pieces(r, doc, t);
    // Which level gets bonus bullets, and how many: "level_0" names no level, so none does.
    const nlohmann::json& bonus = r.object(doc, "remote_bullet_bonus", "");
    r.only_fields(bonus, "remote_bullet_bonus", {"RemoteStageCheck", "RemoteBulletAdd"}, {});
    t.RemoteStageCheck = r.string(bonus, "RemoteStageCheck", "remote_bullet_bonus");
    // 0 is accepted and adds no bullets.
    t.RemoteBulletAdd = r.integer(bonus, "RemoteBulletAdd", "remote_bullet_bonus", 0, 1000);
    return t;
}

}  // namespace br
