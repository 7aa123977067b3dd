// Reads the menu's content files (content/menu.json, content/rewards.json) with clear errors.
#include <fmt/format.h>

#include "scenes/content.hpp"
#include "scenes/menu_scene_builders.hpp"

namespace br::menu_scene {

namespace {

using nlohmann::json;

// Being [[noreturn]], it lets each reader below use the value straight after its check, with no
// else branch.
[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw ContentError(fmt::format("{}/{}: {}", content_dir(), file, what));
}

// `where` only words the error: a pose without its position reads `camera.main needs "position"`.
// The check must come before the lookup, since operator[] on a const json has no defined result
// for a missing key. The returned reference points into `parent`, so the document must outlive it.
const json& member(const std::string& file, const json& parent, const std::string& where,
                   const std::string& key) {
    if (!parent.is_object() || !parent.contains(key))
        fail(file, fmt::format("{} needs \"{}\"", where, key));
    return parent[key];
}

float number(const std::string& file, const json& parent, const std::string& where,
             const std::string& key) {
    const json& v = member(file, parent, where, key);
    // Whole numbers pass too, so a file may say 3 instead of 3.0.
    if (!v.is_number()) fail(file, fmt::format("{}.{} must be a number", where, key));
    return v.get<float>();
}

int integer(const std::string& file, const json& parent, const std::string& where,
            const std::string& key) {
    const json& v = member(file, parent, where, key);
    // Stricter than number(): 2.0 is refused here, because the JSON parser stores it as a
    // floating-point value.
    if (!v.is_number_integer()) fail(file, fmt::format("{}.{} must be a whole number", where, key));
    return v.get<int>();
}

std::string text(const std::string& file, const json& parent, const std::string& where,
                 const std::string& key) {
    const json& v = member(file, parent, where, key);
    if (!v.is_string()) fail(file, fmt::format("{}.{} must be a text", where, key));
    // Returns a copy, so the text stays valid after the parsed document is gone.
    return v.get<std::string>();
}

bool flag(const std::string& file, const json& parent, const std::string& where,
          const std::string& key) {
    const json& v = member(file, parent, where, key);
    // Only the JSON literals pass; 0, 1 and "true" are refused.
    if (!v.is_boolean()) fail(file, fmt::format("{}.{} must be true or false", where, key));
    return v.get<bool>();
}

Vec3 vec3(const std::string& file, const json& parent, const std::string& where,
          const std::string& key) {
    const json& v = member(file, parent, where, key);
    // The type and size tests come first, so that v[0] to v[2] are read only when they exist.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number())
        fail(file, fmt::format("{}.{} must be [x, y, z]", where, key));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

CameraPose pose(const std::string& file, const json& camera, const std::string& key) {
    const json& p = member(file, camera, "camera", key);
    // Extends the path for nested errors: for key "main", a bad angle list is reported as
    // camera.main.angles.
    const std::string where = "camera." + key;
    return {vec3(file, p, where, "position"), vec3(file, p, where, "angles")};
}

// Appends to `out.guns` in file order, so the list must start empty for the file's positions and
// the list's indices to match.
void read_guns(const std::string& file, const json& doc, MenuContent& out) {
    const json& guns = member(file, doc, "the file", "guns");
    if (!guns.is_array() || guns.size() != 4) fail(file, "\"guns\" must list the four guns");
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const json& g = guns[i];
        const std::string where = fmt::format("guns[{}]", i);
        // The values fill the gun entry by position, so this order must follow its members. Braced
        // lists are evaluated left to right, so with several bad fields the leftmost is the one
        // reported, for example `guns[2].damage must be a whole number`.
        out.guns.push_back({text(file, g, where, "title"), text(file, g, where, "mesh"),
                            text(file, g, where, "icon"), text(file, g, where, "blurb"),
                            number(file, g, where, "scale"), vec3(file, g, where, "center"),
                            integer(file, g, where, "damage"), integer(file, g, where, "fire_rate"),
                            integer(file, g, where, "accuracy"), integer(file, g, where, "price")});
    }
}

// Uses its own file name for every error, so a bad day is reported against rewards.json and not
// menu.json. The parsed document ends with this function, which is fine because each field is
// copied into `out`.
void read_rewards(MenuContent& out) {
    const std::string file = "rewards.json";
    const json doc = load_content(file);
    const json& days = member(file, doc, "the file", "days");
    // Any number of days from one up is accepted, unlike the guns, whose count is fixed.
    if (!days.is_array() || days.empty()) fail(file, "\"days\" must list at least one day");
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::string where = fmt::format("days[{}]", i);
        out.rewards.push_back({text(file, days[i], where, "unit"),
                               integer(file, days[i], where, "reward"),
                               text(file, days[i], where, "sprite")});
    }
}

}  // namespace

// Fills a local and returns it only when both files have been read, so the first problem throws
// and no half-filled content gets out. The helpers look up keys by name, so an extra or misspelt
// optional-looking key is not reported here; a misspelt required one shows up as missing.
MenuContent load_menu_content() {
    const std::string file = "menu.json";
    const json doc = load_content(file);
    MenuContent out;
    // This and the other section references point into `doc`, which therefore has to stay alive
    // until the last field is read.
    const json& settings = member(file, doc, "the file", "scene_settings");
    out.RemoteLevelUnlock = integer(file, settings, "scene_settings", "RemoteLevelUnlock");
    out.RemotePumpGunUnlock = integer(file, settings, "scene_settings", "RemotePumpGunUnlock");
    out.RemoteShotGunlUnlock = integer(file, settings, "scene_settings", "RemoteShotGunlUnlock");
    read_guns(file, doc, out);
    const json& display = member(file, doc, "the file", "gun_display");
    out.gun_position = vec3(file, display, "gun_display", "position");
    out.gun_spin = number(file, display, "gun_display", "spin_degrees_per_second");
    const json& camera = member(file, doc, "the file", "camera");
    out.fov = number(file, camera, "camera", "fov");
    out.main = pose(file, camera, "main");
    out.military = pose(file, camera, "military");
    out.wild_west = pose(file, camera, "wild_west");
    out.glide_rate = number(file, camera, "camera", "glide_rate");
    // A top-level field, so `where` is the phrase "the file" instead of a section name.
    out.coming_soon_seconds = number(file, doc, "the file", "coming_soon_seconds");
    const json& daily = member(file, doc, "the file", "daily_rewards");
    out.keepOpen = flag(file, daily, "daily_rewards", "keepOpen");
    out.isDebug = flag(file, daily, "daily_rewards", "isDebug");
    out.showRewardName = flag(file, daily, "daily_rewards", "showRewardName");
    read_rewards(out);
    return out;
}

}  // namespace br::menu_scene
