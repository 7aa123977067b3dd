// Reads the menu's content files (content/menu.json, content/rewards.json) with clear errors.
#include "content/menu_content.hpp"

#include <fmt/format.h>

#include "content/content_file.hpp"
#include "content/json_reader.hpp"
#include "content/level_table.hpp"

namespace br {
namespace {

using nlohmann::json;

// Gun ratings are shown as bars out of 100; prices and rewards are coins.
constexpr int kMaxRating = 100;
// Upper limit for a gun's price, and the limit in both directions for a daily reward.
constexpr int kMaxCoins = 1000000;
// The lower end is above zero, so the range alone refuses a gun scaled to nothing.
constexpr Range kScale{0.001, 20.0};

// `key` serves both as the lookup key and as the end of the error path, as in "camera.main".
// Angles may go two full turns either way; the position keeps the reader's default coordinate
// limit.
CameraPose pose(const ContentReader& r, const json& camera, const std::string& key) {
    const json& p = r.object(camera, key, "camera");
    const std::string where = "camera." + key;
    return {r.vec3(p, "position", where), r.vec3(p, "angles", where, 720.0f)};
}

// The four guns every build has, as the shop sells them: a row that differs is a mistake, not a
// new price.
struct RequiredGun {
    const char* tag;  // null: any
    int price;
    const char* owned_key;
};
// The order matters: row i is compared with guns[i] of menu.json. Further guns can therefore only
// be added after the fourth.
constexpr RequiredGun kRequiredGuns[] = {
    {nullptr, 0, ""}, {"DE", 0, ""}, {nullptr, 600, "pchk"}, {nullptr, 1000, "rchk"}};

// The key check runs first, so a misspelt optional key such as "buy_handlr" is an error instead of
// silently leaving buy_handler empty.
GunCard read_gun(const ContentReader& r, const json& g, const std::string& at) {
    r.only_fields(g, at,
                  {"title", "tag", "model", "mesh", "icon", "clip", "price", "owned_key", "blurb",
                   "scale", "center", "damage", "fire_rate", "accuracy", "view"},
                  {"remote_unlock", "buy_handler"});
    GunCard c;
    c.title = r.string(g, "title", at);
    c.tag = r.string(g, "tag", at);
    c.model = r.string(g, "model", at);
    c.mesh = r.string(g, "mesh", at);
    c.icon = r.string(g, "icon", at);
    c.clip = r.string(g, "clip", at);
    c.price = r.integer(g, "price", at, 0, kMaxCoins);
    c.owned_key = r.string(g, "owned_key", at);
    // Optional keys are read only when present; otherwise the card keeps its empty string, which
    // carries the meaning given in GunCard.
    if (g.contains("remote_unlock")) c.remote_unlock = r.string(g, "remote_unlock", at);
    if (g.contains("buy_handler")) c.buy_handler = r.string(g, "buy_handler", at);
    c.blurb = r.string(g, "blurb", at);
    c.scale = r.number(g, "scale", at, kScale);
    c.center = r.vec3(g, "center", at, 10.0f);
    c.damage = r.integer(g, "damage", at, 0, kMaxRating);
    c.fire_rate = r.integer(g, "fire_rate", at, 0, kMaxRating);
    c.accuracy = r.integer(g, "accuracy", at, 0, kMaxRating);
    const json& view = r.object(g, "view", at);
    r.only_fields(view, at + ".view", {"offset", "muzzle"}, {});
    c.in_view = r.vec3(view, "offset", at + ".view", 2.0f);
    c.muzzle = r.number(view, "muzzle", at + ".view", {0.0, 2.0});
    // Both sides must agree. Price 600 with "pchk" gives false and false and passes, as does price
    // 0 with an empty key. Price 600 without a key, or price 0 with one, makes them differ and
    // fails.
    if ((c.price == 0) != c.owned_key.empty())
        r.fail(at + ".owned_key",
               "a gun with a price needs the key that says it is bought; a free "
               "gun has none");
    return c;
}

// Indexes `guns` without a bounds test, so it may only be called once read_guns has made sure
// there are at least as many guns as required rows.
void check_required(const ContentReader& r, const std::vector<GunCard>& guns) {
    for (std::size_t i = 0; i < std::size(kRequiredGuns); ++i) {
        const RequiredGun& want = kRequiredGuns[i];
        const GunCard& got = guns[i];
        const std::string at = fmt::format("guns[{}]", i);
        // A null tag in the table skips the comparison. Otherwise the std::string on the left
        // makes this compare the text, not the pointers.
        if (want.tag && got.tag != want.tag)
            r.fail(at + ".tag", fmt::format("must be \"{}\"", want.tag));
        if (got.price != want.price) r.fail(at + ".price", fmt::format("must be {}", want.price));
        if (got.owned_key != want.owned_key)
            r.fail(at + ".owned_key", fmt::format("must be \"{}\"", want.owned_key));
    }
}

// Appends the guns in file order, because the position in the list is the gun index used
// elsewhere. The required rows are compared last, when every card has been read.
void read_guns(const ContentReader& r, const json& doc, MenuContent& out) {
    const json& guns = r.array(doc, "guns", "");
    // This minimum is what lets check_required index the first four cards.
    if (guns.size() < std::size(kRequiredGuns)) r.fail("guns", "must list at least the four guns");
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const std::string at = fmt::format("guns[{}]", i);
        out.guns.push_back(read_gun(r, guns[i], at));
        // Tags must be unique because level set-up finds a gun's model by its tag. Each card is
        // compared with those before it, so if guns 0 and 2 share a tag the error names guns[2].
        for (std::size_t j = 0; j < i; ++j)
            if (out.guns[j].tag == out.guns[i].tag) r.fail(at + ".tag", "is another gun's tag");
    }
    check_required(r, out.guns);
}

// Uses a reader of its own, so that errors name rewards.json and not menu.json.
void read_rewards(MenuContent& out) {
    const std::string file = "rewards.json";
    const json doc = load_content(file);
    const ContentReader r(content_dir() + "/" + file, 0);
    const json& days = r.array(doc, "days", "");
    if (days.empty()) r.fail("days", "must list at least one day");
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::string at = fmt::format("days[{}]", i);
        // Negative amounts are allowed down to minus kMaxCoins, since 0 or less marks a reward
        // without coins. Braced initialisers run left to right, so a day with several faults
        // reports its unit first.
        out.rewards.push_back({r.string(days[i], "unit", at),
                               r.integer(days[i], "reward", at, -kMaxCoins, kMaxCoins),
                               r.string(days[i], "sprite", at)});
    }
}

}  // namespace

// Reads both menu files into one value. Any failure throws, so the caller gets complete content or
// none. The readers use level 0 because neither file belongs to a level.
MenuContent load_menu_content() {
    const std::string file = "menu.json";
    const json doc = load_content(file);
    const ContentReader r(content_dir() + "/" + file, 0);
    MenuContent out;
    const json& settings = r.object(doc, "scene_settings", "");
    const std::string s = "scene_settings";
    // The limit follows the level table, so this setting cannot name a level beyond the last one.
    out.RemoteLevelUnlock = r.integer(settings, "RemoteLevelUnlock", s, 0, kLevelCount);
    out.RemotePumpGunUnlock = r.integer(settings, "RemotePumpGunUnlock", s, 0, 1000);
    out.RemoteShotGunlUnlock = r.integer(settings, "RemoteShotGunlUnlock", s, 0, 1000);
    read_guns(r, doc, out);
    const json& display = r.object(doc, "gun_display", "");
    out.gun_position = r.vec3(display, "position", "gun_display");
    // The sign is kept, so the gun can spin either way, up to ten turns a second.
    out.gun_spin = r.number(display, "spin_degrees_per_second", "gun_display", {-3600.0, 3600.0});
    const json& camera = r.object(doc, "camera", "");
    // Both ends stay clear of 0 and 180 degrees, where the tangent of half the angle is zero or
    // unbounded and a perspective projection breaks down.
    out.fov = r.number(camera, "fov", "camera", {1.0, 179.0});
    out.main = pose(r, camera, "main");
    out.military = pose(r, camera, "military");
    out.wild_west = pose(r, camera, "wild_west");
    out.glide_rate = r.number(camera, "glide_rate", "camera", {0.0, 100.0});
    out.coming_soon_seconds = r.number(doc, "coming_soon_seconds", "", {0.0, 60.0});
    const json& daily = r.object(doc, "daily_rewards", "");
    out.keepOpen = r.flag(daily, "keepOpen", "daily_rewards");
    out.isDebug = r.flag(daily, "isDebug", "daily_rewards");
    out.showRewardName = r.flag(daily, "showRewardName", "daily_rewards");
    // Read last, from the second file; a fault there also discards everything taken from
    // menu.json.
    read_rewards(out);
    return out;
}

}  // namespace br
