// A small gameplay scene with every controller of a level wired up: twenty stages and level roots
// (level 1 holds two real bottles and a crate), the panels, texts, sounds, gun models and
// templates.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/menu_content.hpp"
#include "content/prop_kinds.hpp"
#include "level/AnimatedText.hpp"
#include "level/Gun.hpp"
#include "level/complete_failed.hpp"
#include "level/level_loading.hpp"
#include "level/pause_resume.hpp"
#include "level/stars.hpp"
#include "level/test_reward.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/media/media.hpp"
#include "platform/media/visual.hpp"
#include "progress/keys.hpp"
#include "scene_fixture.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {

// The gun models' tags by gun index, as the scene contract has them.
inline constexpr const char* kGunTags[] = {"pistol", "DE", "pump", "rifle"};

// Handles to what build() makes, for tests to read and steer. The controllers are plain pointers
// to components that live in the engine's scene, and the rest are references to scene objects. All
// of it belongs to one load: build() replaces the whole struct, so anything a test copied out of
// it before a second load still refers to the earlier scene.
struct MiniLevel {
    level_loading* loading = nullptr;
    AnimatedText* mission = nullptr;
    Gun* gun = nullptr;
    complete_failed* outcome = nullptr;
    stars* rating = nullptr;
    pause_resume* buttons = nullptr;
    test_reward* reward = nullptr;
    ObjectRef player, camera, touch_canvas, failed_canvas, complete_canvas, pause_canvas;
    ObjectRef rateuspanel, instruction, loading_canvas, infoPanel, clockticking, nextbtn, graveyard;
    ObjectRef shots_offer, timer_offer;
    // Stage n and level n sit at index n - 1, so level 7's root is levels[6]. gun_models follows
    // the order of kGunTags, and bottles holds GB first, then RB.
    std::vector<ObjectRef> stages, levels, gun_models, panel_stars, bottles;
    ObjectRef crate;
};

// A test calls load_level(), or load_scene() once it has set the store itself. Both go through
// SceneTest::load(), which has the scene registry call build(), so `level` is filled on return,
// but no frame has run yet.
class GameplayTest : public SceneTest {
protected:
    // Loads the mini scene for level `n` (both hand-over keys set as the menu sets them).
    void load_level(int n) {
        // Both keys go in before the load, because load_scene() builds the scene and runs its
        // creation steps at once; written later, they would be too late for anything read there.
        prefs->set_int(keys::level_num, n);
        prefs->set_string(keys::level_name, keys::level_name_of(n));
        load_scene();
    }
    void load_scene() {
        // The callback stays stored until the fixture is destroyed, so a later load of
        // "test_scene" runs build() again and refills `level`.
        load([this](Engine&) { build(); });
    }
    // The fire button: both of its handlers, in order.
    void fire() {
        // The handlers are called directly on the gun, so whether the fire button is shown plays
        // no part here; build_loading() makes that button hidden.
        level.gun->shoot();
        level.gun->PlayGunAnim();
    }
    // Turns the camera once, along the line from where it stands now to the target, so it has to
    // be called again after either of them moves. With the player at (10, 0, 0) the camera is at
    // (10, 1, 0), and the green bottle at (9, 1, 10) gives the direction (-1, 0, 10). The target
    // must not be at the camera's own position, which would leave no direction.
    void aim_at(const ObjectRef& target) {
        level.camera->set_rotation(look_rotation(target->position() - level.camera->position()));
    }
    void close_instructions() { level.buttons->Instruction_panel(); }
    // Reads whole-number keys only; level_name is a string and needs prefs->get_string().
    int key(const char* name) const { return prefs->get_int(name); }
    // Gives the Canvas component, whose enabled() is separate from the object's shown(): pausing
    // disables this canvas, while the pause canvas is shown or hidden as an object. Needs a loaded
    // scene.
    Canvas& touch() const { return *level.touch_canvas->get<Canvas>(); }

    MiniLevel level;

private:
    // The order counts: the canvases and the world come first because the later steps copy those
    // references out of `level` into the controllers. Run earlier, build_loading() would hand over
    // empty stage and level lists, and build_gun() would have no camera to ask for its component.
    void build() {
        // The lists below are filled with push_back, so without this reset a second load would
        // hold 40 levels, and levels[0] would still be the earlier scene's root.
        level = MiniLevel{};
        GameObject& ui = *make("ui");
        level.touch_canvas = make("touch_canvas", true, &ui);
        level.touch_canvas->add<Canvas>();
        // These three canvases start shown, so when a test finds the pause canvas hidden after the
        // first frame, the controllers did that and not the fixture.
        level.failed_canvas = make("failed_canvas", true, &ui);
        level.complete_canvas = make("complete_canvas", true, &ui);
        level.pause_canvas = make("pause_canvas", true, &ui);
        level.rateuspanel = make("rateuspanel", false, &ui);
        level.instruction = make("instruction", true, &ui);
        level.loading_canvas = make("loading_canvas", false, &ui);
        level.infoPanel = make("infoPanel", true, &ui);
        level.clockticking = make("clockticking", false, &ui);
        level.nextbtn = make("nextbtn", true, &ui);
        level.graveyard = make("graveyard");
        level.shots_offer = make("shots_Rewarded_canvas", false, &ui);
        level.timer_offer = make("timer_Rewarded_canvas", false, &ui);
        // All three share one name, so they can be told apart only by their index in panel_stars.
        for (int i = 0; i < 3; ++i) level.panel_stars.push_back(make("Cpanelstar", false, &ui));
        build_world();
        build_loading(ui);
        build_gun(ui);
        build_outcome(ui);
        build_buttons(ui);
    }

    // Stage n stands at (10n, 0, 0) turned 5n degrees; level n's root sits on it. Level 1 holds a
    // green and a red bottle 10 m ahead and a crate behind them.
    void build_world() {
        level.player = make("Player");
        // As the player's child the camera moves along with it. The offset of 1 upwards puts it
        // level with the bottles and the crate when the player stands at height 0.
        level.camera = make("fpsCam", true, level.player.get());
        level.camera->local_position = {0, 1, 0};
        level.camera->add<Camera>();
        for (int n = 1; n <= 20; ++n) {
            ObjectRef stage = make("stage_" + std::to_string(n));
            stage->set_position({10.0f * n, 0, 0});
            stage->set_euler_angles({0, 5.0f * n, 0});
            level.stages.push_back(stage);
            // Roots start hidden, and nothing in this fixture shows them; they are handed to
            // level_loading as its `levels`. A root takes its stage's position but not its turn.
            ObjectRef root = make("level_" + std::to_string(n), false);
            root->set_position(stage->position());
            level.levels.push_back(root);
        }
        GameObject& first = *level.levels[0];
        // Gives GB at x = 9 and RB at x = 11, one to each side of the root at x = 10.
        for (auto [name, x] : {std::pair{"GB", -1.0f}, std::pair{"RB", 1.0f}}) {
            ObjectRef bottle = make(name, true, &first);
            bottle->set_position({10.0f + x, 1, 10});
            // Half of 0.3 to each side makes the boxes span x 8.7 to 9.3 and 10.7 to 11.3, so a
            // ray straight ahead along x = 10 passes between the bottles towards the crate.
            bottle->add<Collider>().shape.half_extents = {0.3f, 0.5f, 0.3f};
            level.bottles.push_back(bottle);
        }
        level.crate = make("crate", true, &first);
        level.crate->set_position({10.0f, 1, 20});
        level.crate->add<Collider>();
        for (const char* tag : kGunTags) {
            ObjectRef model = make(std::string("gun_") + tag);
            model->tag = tag;
            level.gun_models.push_back(model);
        }
    }

    void build_loading(GameObject& ui) {
        level_loading& l = engine->create("level_loading").add<level_loading>();
        l.levels = level.levels;
        l.P_Stage = level.stages;
        l.shot_btn = {make("fire_button", false, level.touch_canvas.get())};
        l.Player = level.player;
        // Replaces whatever the list held, so the tags match the models tagged in build_world(),
        // in the same order.
        l.gun_tags.assign(std::begin(kGunTags), std::end(kGunTags));
        l.totalBottles = make_text("totalBottles", &ui);
        l.totalBottlesOnIns = make_text("totalBottlesOnIns", &ui);
        l.totalShots = make_text("totalShots", &ui);
        l.totalShotsOnIns = make_text("totalShotsOnIns", &ui);
        l.FPSText = make_text("FPSText", &ui);
        l.failed_canvas = level.failed_canvas;
        l.complete_canvas = level.complete_canvas;
        l.pause_canvas = level.pause_canvas;
        l.touch_canvas = level.touch_canvas;
        l.graveyard = level.graveyard;
        level.loading = &l;
        AnimatedText& m = engine->create("mission").add<AnimatedText>();
        m.TextArea = make_text("TextArea", &ui);
        // Entry n - 1 names level n, so index 6 reads "Mission 7!".
        for (int n = 1; n <= 20; ++n)
            m.MissionStateMent.push_back("Mission " + std::to_string(n) + "!");
        level.mission = &m;
    }

    // The mesh carries the template's own name, so "impact_puff" can be recognised by either. It
    // is made with create_template() and not through make(), which creates ordinary scene objects.
    ObjectRef make_template(const std::string& name) {
        GameObject& t = engine->create_template(name);
        t.add<Visual>().mesh = name;
        return t.ref();
    }

    void build_gun(GameObject& ui) {
        GameObject& holder = *make("gun_controller");
        Gun& g = holder.add<Gun>();
        // The parts must be made before child(3) is asked for: that call picks gun_part_3, the
        // last of the four, to carry the Animator.
        for (int i = 0; i < 4; ++i) make("gun_part_" + std::to_string(i), true, &holder);
        holder.child(3)->add<Animator>();
        g.fpsCam = level.camera->get<Camera>();
        g.shots = make_text("shots", &ui);
        g.destoyed_bottles = make_text("destoyed_bottles", &ui);
        for (int i = 0; i < 3; ++i) {
            g.panelbottlesLeft.push_back(make_text("panelbottlesLeft", &ui));
            g.panelbulletsLeft.push_back(make_text("panelbulletsLeft", &ui));
        }
        g.fire = make_with<Animation>("fire");
        g.fire2 = make_with<Animation>("fire2");
        g.fire3 = make_with<Animation>("fire3");
        g.fire4 = make_with<Animation>("fire4");
        g.muzzleFlash = make_with<ParticleEffect>("muzzleFlash");
        g.gun_shot = make_with<AudioSource>("gun_shot");
        g.glass_break = make_with<AudioSource>("glass_break");
        g.wood_break = make_with<AudioSource>("wood_break");
        // One clip per row of the guns in the menu content, in its order, so this list grows with
        // the content while kGunTags stays at four.
        for (const GunCard& row : load_menu_content().guns) g.clips.push_back(row.clip);
        g.impact = make_template("impact_puff");
        g.WE = make_template("glass_burst");
        for (const char* name : kBottleNames)
            g.desBottles.push_back(make_template(std::string("broken_") + name));
        g.destructed_crate = make_template("broken_crate");
        level.gun = &g;
    }

    // complete_failed gets the same canvases, rate-us panel and stars that `level` holds, so a
    // change it makes shows up in the test's handles and in the other controllers that share them.
    void build_outcome(GameObject& ui) {
        complete_failed& c = engine->create("complete_failed").add<complete_failed>();
        c.failed_canvas = level.failed_canvas;
        c.complete_canvas = level.complete_canvas;
        c.touch_canvas = level.touch_canvas;
        c.shots_Rewarded_canvas = level.shots_offer;
        c.timer_Rewarded_canvas = level.timer_offer;
        c.music = make_with<AudioSource>("end_music");
        c.rateuspanel = level.rateuspanel;
        c.timeout = make_text("timeout", &ui);
        c.text = make_text("countdown", &ui);
        for (int i = 0; i < 3; ++i) c.paneltimeText.push_back(make_text("paneltimeText", &ui));
        c.infoPanel = level.infoPanel;
        c.Cpanelstars = level.panel_stars;
        c.clockticking = level.clockticking;
        level.outcome = &c;
        stars& s = engine->create("stars").add<stars>();
        // The starting picture has no star shown and `empty` shown.
        s.one_star = make("one_star", false, &ui);
        s.two_star = make("two_star", false, &ui);
        s.three_star = make("three_star", false, &ui);
        s.empty = make("empty", true, &ui);
        level.rating = &s;
    }

    // The touch canvas and rate-us panel here are the very objects complete_failed holds, and
    // test_reward gets the failed canvas as its level_failed, so these controllers act on one
    // shared state.
    void build_buttons(GameObject& ui) {
        pause_resume& p = engine->create("pause_resume").add<pause_resume>();
        p.touch_canvas = level.touch_canvas;
        p.pause_canvas = level.pause_canvas;
        p.rateuspanel = level.rateuspanel;
        p.loading_canvas = level.loading_canvas;
        p.instruction = level.instruction;
        p.noInternet = make_text("noInternet", &ui);
        p.music = make_with<AudioSource>("pause_music");
        p.nextbtn = level.nextbtn;
        level.buttons = &p;
        test_reward& r = engine->create("test_reward").add<test_reward>();
        r.getShots = make_text("getShots", &ui);
        r.level_failed = level.failed_canvas;
        r.touch_canvas = level.touch_canvas;
        level.reward = &r;
    }
};

}  // namespace br::test
