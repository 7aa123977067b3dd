// The gameplay scene (build index 2, "main_scene"): the controllers, the player rig, the HUD and
// panels, the wild-west scenery and the twenty level roots, wired together.
#include "scenes/gameplay_scene.hpp"

#include <algorithm>

#include "content/catalogue.hpp"
#include "level/AnimatedText.hpp"
#include "level/Gun.hpp"
#include "level/MouseLook.hpp"
#include "level/complete_failed.hpp"
#include "level/level_loading.hpp"
#include "level/pause_resume.hpp"
#include "level/stars.hpp"
#include "level/test_reward.hpp"
#include "menu/ui_sounds.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/visual.hpp"
#include "progress/keys.hpp"
#include "scenes/level_content_build.hpp"
#include "scenes/level_start_view.hpp"
#include "scenes/scene_list.hpp"
#include "servers/prefs/store.hpp"

namespace br {
namespace gameplay {
namespace {

// Assembles the gameplay scene in two passes: build_gameplay first creates the objects, then the
// wire_ functions hand references to them to the controllers and the gun. The order matters.
// Controllers come first because HUD and panel buttons bind to them, and the rig comes before the
// templates and the HUD because both need its gun. World carries what build_world made to the
// wiring step; its three lists run by level, with level n at index n - 1.
struct World {
    GameObject* wildwest = nullptr;
    GameObject* graveyard = nullptr;
    std::vector<ObjectRef> levels;
    std::vector<ObjectRef> stages;
    std::vector<float>
        start_pitch;  // per level: the tilt that puts the crosshair on its first bottle
};

// Each controller gets an object of its own. The referee's object is used again later: the end
// sound becomes its child and wire_referee adds the live stars component to it.
Controllers create_controllers(Engine& e) {
    Controllers c;
    c.loading = &e.create("LevelLoading").add<level_loading>();
    c.referee = &e.create("GameController").add<complete_failed>();
    c.buttons = &e.create("PauseResume").add<pause_resume>();
    c.reward = &e.create("TestReward").add<test_reward>();
    return c;
}

// The mesh name also serves as the object's name, so pieces of one kind share a name under their
// parent and cannot be told apart by it.
void decor(Engine& e, GameObject& parent, const char* mesh, Vec3 at, float yaw,
           float scale = 1.0f) {
    GameObject& o = e.create(mesh, &parent);
    o.local_position = at;
    o.local_rotation = props::yaw_rotation(yaw);
    o.local_scale = Vec3(scale);
    props::add_visual(o, mesh);
}

// Saloons behind the ranges, fences down the sides, cacti and rocks about; no colliders, so
// they never stop a shot.
GameObject& build_wildwest(Engine& e) {
    GameObject& town = e.create("WildWest");
    const float saloons[] = {-34, -13, 9, 31};
    // Saloons alternate between z = 72 and z = 76, so the row of fronts is not one straight line.
    for (std::size_t i = 0; i < std::size(saloons); ++i)
        decor(e, town, "saloon", {saloons[i], 0, 72.0f + 4.0f * static_cast<float>(i % 2)}, 0);
    // Nine fence pieces a side at x = -16 and x = 16, running from z = 6 to z = 54 in steps of 6.
    for (int i = 0; i < 9; ++i)
        for (float side : {-16.0f, 16.0f})
            decor(e, town, "fence", {side, 0, 6.0f + 6.0f * static_cast<float>(i)}, 90);
    const Vec3 cacti[] = {{-11, 0, 14}, {12, 0, 22}, {-20, 0, 40},
                          {21, 0, 55},  {-6, 0, 62}, {4, 0, 66}};
    // Yaw and size come from the index, so the scenery is the same on each load. Cactus 4, for
    // example, gets a yaw of 160 and a scale of 1 + 0.15 * 1 = 1.15.
    for (std::size_t i = 0; i < std::size(cacti); ++i)
        decor(e, town, "cactus", cacti[i], 40.0f * static_cast<float>(i),
              1.0f + 0.15f * static_cast<float>(i % 3));
    const Vec3 rocks[] = {{-9, 0, 9},  {10, 0, 12}, {-14, 0, 30},
                          {15, 0, 36}, {-3, 0, 58}, {18, 0, 64}};
    for (std::size_t i = 0; i < std::size(rocks); ++i)
        decor(e, town, "rock", rocks[i], 65.0f * static_cast<float>(i),
              0.8f + 0.3f * static_cast<float>(i % 2));
    return town;
}

// Tombstones beside the stage, put away by every row of the level table.
GameObject& build_graveyard(Engine& e) {
    GameObject& yard = e.create("Graveyard");
    // The tombstones are half-size rocks, stepping outwards from x = -6 to x = -9.6 while z
    // switches between 3 and 3.8.
    for (int i = 0; i < 4; ++i)
        decor(e, yard, "rock",
              {-6.0f - 1.2f * static_cast<float>(i), 0, 3.0f + 0.8f * static_cast<float>(i % 2)},
              10, 0.5f);
    decor(e, yard, "cactus", {-9, 0, 5}, 0, 0.8f);
    return yard;
}

World build_world(Engine& e, const GameplayTuning& tuning, complete_failed* referee) {
    World w;
    GameObject& ground =
        props::solid(e, nullptr, "Ground", Vec3(0.0f), {250, 0.5f, 250}, {0, -0.5f, 0});
    (void)ground;
    w.wildwest = &build_wildwest(e);
    w.graveyard = &build_graveyard(e);
    const LevelBuildContext ctx{e, tuning, referee};
    // All level roots are built when the scene loads, not just the chosen one. The three lists
    // must grow together in this loop, since levels, stages and start_pitch are matched up by
    // index alone.
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelLayout& layout = e.content().level(n);
        const BuiltLevel level = build_level(ctx, layout);
        w.start_pitch.push_back(start_pitch(layout, tuning, tuning.start_pitch));
        w.levels.push_back(level.root->ref());
        w.stages.push_back(level.stage_marker->ref());
    }
    return w;
}

void wire_loading(level_loading& l, const Rig& rig, const Hud& hud, const Panels& p, const World& w,
                  const GameplayTuning& tuning, const std::vector<GunCard>& guns) {
    l.levels = w.levels;
    l.shot_btn = {hud.fire_button->ref()};
    l.P_Stage = w.stages;
    l.Player = rig.player->ref();
    l.totalBottles = hud.total_bottles;
    l.totalBottlesOnIns = hud.bottles_on_instructions;
    l.totalShots = hud.total_shots;
    l.totalShotsOnIns = hud.shots_on_instructions;
    l.FPSText = hud.fps;
    l.failed_canvas = p.failed->ref();
    l.complete_canvas = p.complete->ref();
    l.pause_canvas = p.pause->ref();
    l.touch_canvas = hud.touch_canvas->ref();
    l.wildwest = w.wildwest->ref();
    l.graveyard = w.graveyard->ref();
    l.RemoteStageCheck = tuning.RemoteStageCheck;
    l.RemoteBulletAdd = tuning.RemoteBulletAdd;
    // Tags keep the order of the menu's gun table, so a gun's index there also finds its tag here.
    for (const GunCard& g : guns) l.gun_tags.push_back(g.tag);
}

void wire_referee(complete_failed& r, const Hud& hud, const Panels& p) {
    r.failed_canvas = p.failed->ref();
    r.complete_canvas = p.complete->ref();
    r.touch_canvas = hud.touch_canvas->ref();
    r.shots_Rewarded_canvas = p.shots_offer->ref();
    r.timer_Rewarded_canvas = p.timer_offer->ref();
    r.music = p.end_sound;
    r.rateuspanel = p.rate_us->ref();
    r.timeout = hud.timeout;
    r.reason = Ref<Text>(p.failed_reason);
    r.text = hud.countdown;
    // The slots are pause, complete and failed, in the order stats_row filled them. wire_gun
    // passes the bottle and bullet texts on in the same order.
    r.paneltimeText = {p.time_texts[0], p.time_texts[1], p.time_texts[2]};
    r.infoPanel = hud.info_panel->ref();
    for (GameObject* star : p.complete_stars) r.Cpanelstars.push_back(star->ref());
    r.clockticking = hud.clock->ref();
    // The live stars component sits on the referee's own object. Its empty row is slot 3 of
    // live_stars, after the rows for one, two and three stars.
    stars& live = r.object().add<stars>();
    live.one_star = hud.live_stars[0]->ref();
    live.two_star = hud.live_stars[1]->ref();
    live.three_star = hud.live_stars[2]->ref();
    live.empty = hud.live_stars[3]->ref();
}

void wire_buttons(pause_resume& b, test_reward& reward, const Hud& hud, const Panels& p) {
    b.touch_canvas = hud.touch_canvas->ref();
    b.pause_canvas = p.pause->ref();
    b.rateuspanel = p.rate_us->ref();
    b.loading_canvas = p.loading->ref();
    b.instruction = hud.instruction->ref();
    b.noInternet = p.no_internet;
    b.music = p.pause_music;
    b.nextbtn = p.next_button->ref();
    // This is the same text that wire_gun gives the gun as its shots display, so the reward and
    // the gun work on one counter on the screen.
    reward.getShots = hud.shots;
    reward.level_failed = p.failed->ref();
    reward.touch_canvas = hud.touch_canvas->ref();
}

void wire_gun(Gun& gun, const Hud& hud, const Panels& p) {
    gun.shots = hud.shots;
    gun.destoyed_bottles = hud.broken;
    gun.panelbottlesLeft = {p.bottles_texts[0], p.bottles_texts[1], p.bottles_texts[2]};
    gun.panelbulletsLeft = {p.bullets_texts[0], p.bullets_texts[1], p.bullets_texts[2]};
}

void build_gameplay(Engine& e, Scene&) {
    const GameplayTuning& tuning = e.content().tuning;
    Controllers c = create_controllers(e);
    Rig rig = build_rig(e, tuning);
    build_templates(e, *rig.gun, tuning);
    Hud hud = build_hud(e, c, rig);
    Panels panels = build_panels(e, c);
    // build_panels leaves end_sound null, so it is filled in here, and it has to happen before
    // wire_referee copies the pointer into the referee's music. The source hangs under the
    // referee's object rather than under a result canvas, as those start hidden.
    panels.end_sound = &e.create("EndSound", &c.referee->object()).add<AudioSource>();
    panels.end_sound->clip = "end_level";
    const World world = build_world(e, tuning, c.referee);
    // The mission text is built empty; this component receives both that text and the list of
    // mission statements to fill it from.
    AnimatedText& typing = hud.instruction->add<AnimatedText>();
    typing.TextArea = hud.mission;
    typing.MissionStateMent = e.content().missions;
    wire_loading(*c.loading, rig, hud, panels, world, tuning, e.content().menu.guns);
    wire_referee(*c.referee, hud, panels);
    wire_buttons(*c.buttons, *c.reward, hud, panels);
    wire_gun(*rig.gun, hud, panels);
    e.create("UiSounds").add<ui_sounds>();
    // The level the menu chose decides where the view starts tilted (the look keeps it as
    // -rotationY).
    const int n = std::clamp(e.prefs().get_int(keys::level_num), 1, kLevelCount);
    // The sign flips here: a start pitch of 5 is stored as a rotationY of -5. A camera without a
    // MouseLook keeps the tilt the rig gave it.
    if (auto* look = rig.camera->get<MouseLook>())
        look->rotationY = -world.start_pitch[static_cast<std::size_t>(n - 1)];
}

}  // namespace
}  // namespace gameplay

BR_REGISTER_SCENE(gameplay, scene_list::kGameplay.index, scene_list::kGameplay.name,
                  gameplay::build_gameplay);

}  // namespace br
