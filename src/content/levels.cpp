// Reading and checking the level files, the mission texts and the gameplay tuning.
#include "content/levels.hpp"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "content/content_file.hpp"
#include "content/json_reader.hpp"
#include "content/prop_kinds.hpp"

namespace br {
namespace {

// The exact length of a launcher's bottle list. It also caps "spare" at nine, so at least one
// thrown bottle of each launcher counts toward the win.
constexpr int kThrows = 10;
// Degrees either way a prop or the stage may be turned; more is a typing slip.
constexpr Range kYaw{-720.0, 720.0};
// How much bigger or smaller than its mesh a prop may be drawn.
constexpr Range kScale{0.0, 20.0};

// Reads the "name" of a standing or turntable bottle. fail() never returns, so the caller gets a
// known bottle name or an exception. Launcher bottles are bare strings without a "name" key, so
// read_launcher checks those itself.
std::string bottle_name(const ContentReader& r, const nlohmann::json& obj,
                        const std::string& path) {
    std::string name = r.string(obj, "name", path);
    if (!is_bottle_name(name))
        r.fail(path + ".name",
               fmt::format("\"{}\" is not a bottle name (GB, RB, OB, YB, BB)", name));
    return name;
}

// The order of the list is kept. An empty list adds no bottles here; the count check in
// load_level_layout then decides whether the level still adds up.
std::vector<RingBottle> read_ring(const ContentReader& r, const nlohmann::json& prop,
                                  const std::string& path) {
    std::vector<RingBottle> ring;
    const nlohmann::json& list = r.array(prop, "bottles", path);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = fmt::format("{}.bottles[{}]", path, i);
        // Checked before the reads, so an entry that is no object or has a misspelt key is
        // reported under its own index.
        r.only_fields(list[i], at, {"name", "angle", "radius"}, {});
        ring.push_back({bottle_name(r, list[i], at), r.number(list[i], "angle", at, kYaw),
                        r.number(list[i], "radius", at, {0.0, 100.0})});
    }
    return ring;
}

// Fills the launcher's part of `p` in place: the ten names, the spares and the catch zones.
// read_prop has already filled in the common fields.
void read_launcher(const ContentReader& r, const nlohmann::json& prop, const std::string& path,
                   PropLayout& p) {
    const nlohmann::json& list = r.array(prop, "bottles", path);
    if (list.size() != kThrows)
        r.fail(path + ".bottles",
               fmt::format("a launcher throws {} bottles, not {}", kThrows, list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // is_string() must come first: get<std::string>() on another kind of value throws the JSON
        // library's own error, which names neither file nor field.
        if (!list[i].is_string() || !is_bottle_name(list[i].get<std::string>()))
            r.fail(fmt::format("{}.bottles[{}]", path, i),
                   "not a bottle name (GB, RB, OB, YB, BB)");
        p.thrown.push_back(list[i].get<std::string>());
    }
    // Ten throws with a spare of 3 add 7 to counted_bottles(); the upper bound of 9 keeps that
    // share above zero.
    p.spare = r.integer(prop, "spare", path, 0, kThrows - 1);
    const nlohmann::json& zones = r.array(prop, "catch_zones", path);
    if (zones.empty()) r.fail(path + ".catch_zones", "a launcher needs at least one catch zone");
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const std::string at = fmt::format("{}.catch_zones[{}]", path, i);
        r.only_fields(zones[i], at, {"position", "size"}, {});
        p.catch_zones.push_back({r.vec3(zones[i], "position", at), r.vec3(zones[i], "size", at)});
    }
}

// The type is read first because it picks the prop kind, and the kind's key sets decide which
// other fields this entry must or may have. Fields that belong to another type keep their
// PropLayout defaults.
PropLayout read_prop(const ContentReader& r, const nlohmann::json& prop, const std::string& path) {
    PropLayout p;
    p.type = r.string(prop, "type", path);
    const PropKind* kind = find_prop_kind(p.type);
    if (!kind) r.fail(path + ".type", fmt::format("unknown prop \"{}\"", p.type));
    // A copy, because "type" is added to it and the kind's own set is shared by every prop of that
    // kind. Inserting into a set is harmless if the key is already there.
    std::set<std::string> required = kind->required;
    required.insert("type");
    r.only_fields(prop, path, required, kind->optional);
    p.position = r.vec3(prop, "position", path);
    p.yaw = r.number_or(prop, "yaw", path, 0.0f, kYaw);
    p.scale = r.number_or(prop, "scale", path, 1.0f, kScale);
    // kScale includes both of its ends, so a scale of exactly 0 gets through number_or and has to
    // be refused here.
    if (!(p.scale > 0.0f)) r.fail(path + ".scale", "must be above 0");
    p.loose = r.flag_or(prop, "loose", path, false);
    p.motion = r.flag_or(prop, "motion", path, false);
    p.fragile = r.flag_or(prop, "fragile", path, false);
    if (p.type == "bottle") p.name = bottle_name(r, prop, path);
    if (p.type == "letter") p.name = r.string(prop, "name", path);
    if (p.type == "turntable") p.ring = read_ring(r, prop, path);
    if (p.type == "launcher") read_launcher(r, prop, path, p);
    if (p.type == "fail_zone") p.size = r.vec3(prop, "size", path);
    return p;
}

// Every bottle must be breakable from the stage: within the gun's range of the eye.
void check_reach(const ContentReader& r, const LevelLayout& level, float eye_height, float range) {
    // Only the eye height is added, not the stage's yaw: turning the stage changes no distance.
    const Vec3 eye = level.stage + Vec3(0.0f, eye_height, 0.0f);
    auto check = [&](Vec3 where, const std::string& path) {
        const float d = glm::length(where - eye);
        // A bottle exactly at the range passes. With the stage at the origin, an eye height of 1.6
        // and a range of 100, a bottle at (0, 1.6, 100) is accepted and one at (0, 1.6, 100.5) is
        // refused.
        if (d > range)
            r.fail(path,
                   fmt::format("{:.1f} m from the stage, beyond the gun's range {}", d, range));
    };
    for (std::size_t i = 0; i < level.props.size(); ++i) {
        const PropLayout& p = level.props[i];
        const std::string path = fmt::format("props[{}].position", i);
        // A bottle with `motion` is measured where it will stand after its shift. With the same
        // eye and range, one at (0, 1.6, 99.5) would pass unmoved, but at (1, 1.6, 100.5) it is
        // about 100.5 m away and fails.
        if (p.type == "bottle") check(p.position + (p.motion ? Vec3(1, 0, 1) : Vec3(0.0f)), path);
        if (p.type == "turntable" || p.type == "launcher") check(p.position, path);
    }
}

}  // namespace

// Two standing bottles, a turntable with three and a launcher with ten and 4 spares give 2 + 3 + 6
// = 11. `ring` is empty for all other types, so it is added without a type test.
int LevelLayout::counted_bottles() const {
    int n = 0;
    for (const PropLayout& p : props) {
        if (p.type == "bottle") ++n;
        n += static_cast<int>(p.ring.size());
        if (p.type == "launcher") n += static_cast<int>(p.thrown.size()) - p.spare;
    }
    return n;
}

// Any failed check throws, so a caller never sees a half-read layout. The count and reach checks
// come last because they need the stage and all props.
LevelLayout load_level_layout(int level, const GameplayTuning& tuning) {
    LevelLayout layout;
    layout.file = fmt::format("levels/level_{}.json", level);
    const nlohmann::json doc = load_content(layout.file);
    const ContentReader r(content_dir() + "/" + layout.file, level);
    // The root has no field name of its own, so "(file)" stands in for one in the message.
    if (!doc.is_object()) r.fail("(file)", "must be a JSON object");
    r.only_fields(doc, "", {"level", "stage", "props"}, {});
    layout.number = r.integer(doc, "level", "", 1, kLevelCount);
    // Catches a level file copied under a new name with its old number left in: level_7.json
    // saying 6 is refused.
    if (layout.number != level)
        r.fail("level", fmt::format("says {}, the file name says {}", layout.number, level));
    const nlohmann::json& stage = r.object(doc, "stage", "");
    r.only_fields(stage, "stage", {"position", "yaw"}, {});
    layout.stage = r.vec3(stage, "position", "stage");
    layout.stage_yaw = r.number(stage, "yaw", "stage", kYaw);
    const nlohmann::json& props = r.array(doc, "props", "");
    // Checked before the loop, so an overlong list is refused without reading its props.
    if (props.size() > kMaxPropsPerLevel)
        r.fail("props",
               fmt::format("{} props; a level holds at most {}", props.size(), kMaxPropsPerLevel));
    for (std::size_t i = 0; i < props.size(); ++i)
        layout.props.push_back(read_prop(r, props[i], fmt::format("props[{}]", i)));
    const int want = level_numbers(level).bottles;
    // The match must be exact, since the table also feeds the win target and the counter texts.
    // Level 20, for example, needs props that count to 13.
    if (layout.counted_bottles() != want)
        r.fail("props", fmt::format("{} counted bottles, the level table says {}",
                                    layout.counted_bottles(), want));
    check_reach(r, layout, tuning.eye_height, tuning.range);
    return layout;
}

// Entry i belongs to level i + 1. Errors are thrown directly instead of through a ContentReader,
// which holds one level number for the whole file while here it changes with each entry.
std::vector<std::string> load_missions() {
    const nlohmann::json doc = load_content("missions.json");
    const std::string file = content_dir() + "/missions.json";
    // The key is looked up only after contains(): operator[] on a const JSON object requires the
    // key to exist.
    const nlohmann::json* list =
        doc.is_object() && doc.contains("missions") ? &doc["missions"] : nullptr;
    if (!list || !list->is_array()) throw ContentError(file + ": missions: missing field");
    if (list->size() != static_cast<std::size_t>(kLevelCount))
        throw ContentError(fmt::format("{}: missions: {} texts, one per level ({}) wanted", file,
                                       list->size(), kLevelCount));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The message gives both numberings: a bad fifth entry is reported as level 5,
        // missions[4].
        if (!(*list)[i].is_string() || (*list)[i].get<std::string>().empty())
            throw ContentError(
                fmt::format("{}: level {}: missions[{}]: not a text", file, i + 1, i));
        texts.push_back((*list)[i].get<std::string>());
    }
    return texts;
}

// The results are dropped; only the exceptions matter, and the first one ends the run. The tuning
// is loaded first because every level's reach check uses its eye height and range.
void validate_level_content() {
    const GameplayTuning tuning = load_tuning();
    load_missions();
    for (int level = 1; level <= kLevelCount; ++level) load_level_layout(level, tuning);
}

}  // namespace br
