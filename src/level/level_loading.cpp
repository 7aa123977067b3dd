// Sets a level up from the level table: stage, props, bottles, bullets, countdown and the chosen
// gun.
#include "level/level_loading.hpp"

#include <string>

#include <fmt/format.h>

#include "content/level_table.hpp"
#include "level/Gun.hpp"
#include "level/complete_failed.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/refs.hpp"
#include "progress/keys.hpp"
#include "progress/saturating.hpp"
#include "progress/shared_statics.hpp"
#include "servers/prefs/store.hpp"

namespace br {
// Prepares the gameplay scene for the level held in the saved prefs. awake clears leftover
// counters and makes the level number valid, start places the player and calls load_level, and
// load_level hands the bullet count to AssignValues, which publishes it to the prefs, the labels
// and Gun. Two keys pick the level and must agree: "level_num" selects the stage and level root,
// "level_name" selects the table row. After that, update only holds up the frame rate and watches
// for a bullet bonus.
void level_loading::bind(ClassBindings& b) {
    b.field("levels", &level_loading::levels);
    b.field("shot_btn", &level_loading::shot_btn);
    b.field("P_Stage", &level_loading::P_Stage);
    b.field("Player", &level_loading::Player);
    b.field("totalBottles", &level_loading::totalBottles);
    b.field("totalBottlesOnIns", &level_loading::totalBottlesOnIns);
    b.field("totalShots", &level_loading::totalShots);
    b.field("totalShotsOnIns", &level_loading::totalShotsOnIns);
    b.field("FPSText", &level_loading::FPSText);
    b.field("failed_canvas", &level_loading::failed_canvas);
    b.field("complete_canvas", &level_loading::complete_canvas);
    b.field("pause_canvas", &level_loading::pause_canvas);
    b.field("touch_canvas", &level_loading::touch_canvas);
    b.field("touch", &level_loading::touch);
    b.field("wildwest", &level_loading::wildwest);
    b.field("graveyard", &level_loading::graveyard);
    b.field("gun", &level_loading::gun);
    b.field("gun_tags", &level_loading::gun_tags);
    b.field("AssignBullets", &level_loading::AssignBullets);
    b.field("RemoteStageCheck", &level_loading::RemoteStageCheck);
    b.field("RemoteBulletAdd", &level_loading::RemoteBulletAdd);
    b.op("load_level", &level_loading::load_level);
    b.op("AssignValues", &level_loading::AssignValues);
}

void level_loading::awake() {
    start_routine("ShowFPS", ShowFPS());
    // "level_0" equals the default of RemoteStageCheck, so update grants no bonus until that field
    // names another stage. Resetting it here lets the bonus apply again each time the scene loads.
    engine().prefs().set_string(keys::RSC, "level_0");
    // Bottles broken in a level that was left midway must not count towards this one.
    engine().prefs().set_int(keys::num_bottles, 0);
    keep_level_in_range();
}

// A "level_num" that names no stage or level root would index past the scene's lists; the scene
// then plays level 1, and both keys say so, so that every controller of the scene agrees.
void level_loading::keep_level_in_range() {
    PrefStore& prefs = engine().prefs();
    const int n = prefs.get_int(keys::level_num);
    // The shortest of the three limits wins: with 12 entries in P_Stage, level 13 is refused even
    // if the table has a row for it.
    const bool known = n >= 1 && n <= kLevelCount && n <= static_cast<int>(P_Stage.size()) &&
                       n <= static_cast<int>(levels.size());
    if (known) return;
    // An error line: it reaches stderr even after the ad controller has switched the log off.
    engine().log().error(fmt::format(
        "level_loading: level_num {} names no level of this scene; playing level 1", n));
    prefs.set_int(keys::level_num, 1);
    prefs.set_string(keys::level_name, keys::level_name_of(1));
}

// The touch controls stay disabled until pause_resume::Instruction_panel enables them. load_level
// shows the canvas object, but its Canvas component remains off.
void level_loading::start() {
    touch = refs::canvas_of(touch_canvas);
    refs::set_enabled(touch, false);
    refs::show(refs::entry(shot_btn, 0), true);
    place_player(engine().prefs().get_int(keys::level_num));
    load_level();
    show_selected_gun();
}

// Levels count from 1 and the list from 0, so level 1 uses entry 0. Without a player or a stage
// the player stays where the scene put it.
void level_loading::place_player(int level) {
    ObjectRef stage = refs::entry(P_Stage, level - 1);
    if (!Player || !stage) return;
    Player->set_position(stage->position());
    Player->set_euler_angles(stage->euler_angles());
}

void level_loading::show_selected_gun() {
    gun.assign(gun_tags.size(), ObjectRef());
    // A tag without an object leaves an empty entry, so the guns after it keep their index and
    // shared::ws still picks the right one.
    for (std::size_t i = 0; i < gun_tags.size(); ++i)
        if (GameObject* model = engine().find_with_tag(gun_tags[i])) gun[i] = model->ref();
    for (const ObjectRef& model : gun) refs::show(model, false);
    refs::show(refs::entry(gun, shared::ws), true);
}

// Without a table row for the name, the saved time and bottle total stay as they are, and
// AssignValues publishes the AssignBullets value already held.
void level_loading::load_level() {
    PrefStore& prefs = engine().prefs();
    refs::show(failed_canvas, false);
    refs::show(complete_canvas, false);
    refs::show(pause_canvas, false);
    refs::show(touch_canvas, true);
    refs::show(refs::entry(levels, sub_saturating(prefs.get_int(keys::level_num), 1)), true);
    const LevelRow* row = level_row_named(prefs.get_string(keys::level_name));
    if (row) {
        refs::show(graveyard, false);
        prefs.set_int(keys::totalBottles, row->bottles);
        AssignBullets = row->bullets;
        std::string counter = row->counter;
        if (row->append_count) counter += std::to_string(prefs.get_int(keys::totalBottles));
        refs::set_text(totalBottles, counter);
        refs::set_text(totalBottlesOnIns, row->on_instructions);
        prefs.set_float(keys::time, row->time);
        // Set directly as well as through the key, because complete_failed::start may already have
        // read the key's earlier value.
        complete_failed::timeleft = prefs.get_float(keys::time);
    }
    AssignValues();
}

// Sets the total and the remaining bullets to the same number, which means no shot has been fired:
// the star rating and the first-run hint both work from the difference. A call during play
// therefore refills the gun.
void level_loading::AssignValues() {
    PrefStore& prefs = engine().prefs();
    refs::set_text(totalShotsOnIns, "Bullets  :  " + std::to_string(AssignBullets));
    prefs.set_int(keys::totalShots, AssignBullets);
    Gun::num_shot = prefs.get_int(keys::totalShots);
    prefs.set_int(keys::num_shots, prefs.get_int(keys::totalShots));
    refs::set_text(totalShots, std::to_string(AssignBullets));
}

void level_loading::update() {
    if (engine().target_frame_rate() < 60) engine().set_target_frame_rate(60);
    PrefStore& prefs = engine().prefs();
    // The bonus applies once per scene load. With RemoteStageCheck "level_4", RemoteBulletAdd 3
    // and 8 bullets in the row, level 4 gets 11.
    if (prefs.get_string(keys::RSC) != RemoteStageCheck &&
        RemoteStageCheck == prefs.get_string(keys::level_name)) {
        AssignBullets += RemoteBulletAdd;
        // Makes the first test above fail from the next frame on; without it the bonus would be
        // added every frame.
        prefs.set_string(keys::RSC, RemoteStageCheck);
        AssignValues();
    }
}

Routine level_loading::ShowFPS() {
    for (;;) {
        // The first readout can come before any frame has been timed: show 0 rather than infinity.
        const float dt = engine().delta_time();
        // Worked out from the latest frame alone, not an average: 0.02 seconds gives "FPS : 50.0".
        refs::set_text(FPSText, fmt::format("FPS : {:.1f}", dt > 0.0f ? 1.0f / dt : 0.0f));
        // Hands control back to the engine between readouts; without a wait the endless loop would
        // never return.
        co_await seconds(1);
    }
}

BR_REGISTER_CLASS(level_loading);

}  // namespace br
