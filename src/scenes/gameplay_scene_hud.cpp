// The in-play screen: the top bar with the counters and the live stars, the on-screen controls
// (crosshair, fire button, pause button) and the instruction panel that opens every level.
#include <algorithm>

#include <fmt/format.h>

#include "level/Gun.hpp"
#include "level/first_run_hint.hpp"
#include "level/hit_marker.hpp"
#include "level/pause_resume.hpp"
#include "level/props/sound_on_show.hpp"
#include "progress/keys.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/ui_builder.hpp"
#include "servers/prefs/store.hpp"

namespace br::gameplay {
namespace {

// Builds the in-play screen on three canvases and returns a Hud of pointers to the parts that
// other code updates. Sort orders stack the counters at 0, the controls at 1 and the instructions
// at 10, below the pause and result canvases. build_hud reads the chosen level's numbers once and
// passes them down, so the top bar and the instruction panel start from the same time. The rig and
// the controllers must exist beforehand, because the fire, pause and play buttons are bound to
// them here.
constexpr Color kLabel{1.0f, 0.86f, 0.55f, 1.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kClockRed{0.85f, 0.15f, 0.1f, 0.9f};

// A binding names its target by object, class name and method name, so the component's object is
// what bind needs. The pointer is dereferenced and must not be null.
ObjectRef ref_of(Component* c) {
    return c->object().ref();
}

// A row of three star pictures, `lit` of them gold.
GameObject& star_row(Engine& e, GameObject& parent, const std::string& name, int lit, float y) {
    GameObject& row = ui::group(e, parent, name, {0, y, 240, 70});
    // The stars sit at x = -70, 0 and 70 and fill from the left: with lit = 2, Star1 and Star2 are
    // gold and Star3 is empty.
    for (int i = 0; i < 3; ++i)
        ui::image(e, row, fmt::format("Star{}", i + 1),
                  {70.0f * static_cast<float>(i - 1), 0, 62, 62}, i < lit ? "star" : "star_empty");
    return row;
}

// Bottles, time and bullets side by side, each under a small label.
void build_top_bar(Engine& e, GameObject& hud_canvas, Hud& hud, const LevelNumbers& numbers) {
    // Below the top banner's slot: the pause and result panels put a banner up over the level.
    GameObject& bar = ui::panel(e, hud_canvas, "InfoPanel", screen_box(540, 270, 1040, 170));
    hud.info_panel = &bar;
    ui::text(e, bar, "BottlesLabel", {-330, -48, 300, 44}, "BOTTLES", 34, kLabel);
    // This box ends at x = -330 and the total's begins at -325, so the two texts read as one
    // figure.
    hud.broken = &ui::text(e, bar, "Broken", {-390, 18, 120, 90}, "0", 76, ui::kWhite, 1);
    hud.total_bottles =
        &ui::text(e, bar, "TotalBottles", {-255, 22, 140, 80}, "", 54, ui::kWhite, -1);

    GameObject& clock = ui::panel(e, bar, "ClockTicking", {0, 0, 230, 150}, "", kClockRed);
    clock.add<AudioSource>().clip = "clock_tick";
    // The tick repeats for as long as it plays. The red clock panel itself starts hidden and is
    // handed to the referee as clockticking.
    clock.get<AudioSource>()->loop = true;
    clock.add<sound_on_show>();
    clock.set_shown(false);
    hud.clock = &clock;
    ui::text(e, bar, "TimeLabel", {0, -48, 200, 44}, "TIME", 34, kLabel);
    hud.countdown =
        &ui::text(e, bar, "Countdown", {0, 18, 220, 100}, fmt::format("{}", numbers.time), 84);

    ui::text(e, bar, "BulletsLabel", {330, -48, 300, 44}, "BULLETS", 34, kLabel);
    hud.shots = &ui::text(e, bar, "Shots", {270, 18, 120, 90}, std::to_string(numbers.bullets), 76,
                          ui::kWhite, 1);
    // The slash is a text of its own, set between the shots box, which ends at 330, and the total,
    // which begins at 365.
    ui::text(e, bar, "Slash", {345, 22, 40, 80}, "/", 54);
    hud.total_shots = &ui::text(e, bar, "TotalShots", {420, 22, 110, 80}, "", 54, ui::kWhite, -1);

    // The four rows lie on the same spot, so no more than one may be shown at a time. Slots 0 to 2
    // hold one to three lit stars and slot 3 holds none; code that picks a row relies on this
    // order.
    hud.live_stars[0] = &star_row(e, bar, "OneStar", 1, 125);
    hud.live_stars[1] = &star_row(e, bar, "TwoStars", 2, 125);
    hud.live_stars[2] = &star_row(e, bar, "ThreeStars", 3, 125);
    hud.live_stars[3] = &star_row(e, bar, "NoStar", 0, 125);
    // Hides all but slot 2, so play opens with three stars showing.
    for (int i : {0, 1, 3}) hud.live_stars[static_cast<std::size_t>(i)]->set_shown(false);
}

void build_controls(Engine& e, const Rig& rig, const Controllers& c, Hud& hud) {
    GameObject& controls = ui::canvas(e, "ControlsCanvas", 1);
    hud.touch_canvas = &controls;
    ui::image(e, controls, "Crosshair", screen_box(540, 960, 96, 96), "crosshair");
    // The component sits on the canvas and holds a reference to the picture. The picture shares
    // the crosshair's centre and is larger, 120 against 96, so it reaches out around it.
    controls.add<hit_marker>().marker =
        ui::image(e, controls, "HitMarker", screen_box(540, 960, 120, 120), "hit_marker")
            .object()
            .ref();
    controls.add<first_run_hint>().hint =
        ui::text(e, controls, "FirstRunHint", screen_box(540, 1180, 1000, 80),
                 first_run_hint::kText, 52, ui::kWhite)
            .object()
            .ref();
    Button& fire =
        ui::button(e, controls, "FireButton", screen_box(870, 1650, 300, 300), "", "fire");
    // One press carries both calls, with the shot bound ahead of the animation. They go to the
    // object of rig.gun, the model of the chosen gun, so build_rig must have set that pointer.
    fire.bind(ref_of(rig.gun), "Gun", "shoot");
    fire.bind(ref_of(rig.gun), "Gun", "PlayGunAnim");
    hud.fire_button = &fire.object();
    Button& pause =
        ui::button(e, controls, "PauseButton", screen_box(95, 495, 130, 130), "", "pause");
    pause.bind(ref_of(c.buttons), "pause_resume", "pause_game");
}

void build_instructions(Engine& e, const Controllers& c, Hud& hud, const LevelNumbers& numbers) {
    GameObject& canvas = ui::canvas(e, "InstructionCanvas", 10);
    hud.instruction = &canvas;
    ui::image(e, canvas, "Dim", screen_box(540, 960, 1080, 1920), "", kDim);
    GameObject& panel = ui::panel(e, canvas, "InstructionPanel", screen_box(540, 960, 900, 1150));
    ui::text(e, panel, "Title", {0, -480, 800, 110}, "MISSION", 84, ui::kGold);
    const std::vector<GunCard>& guns = e.content().menu.guns;
    // The table size goes to chosen_gun to keep the index within the table, which needs at least
    // one gun card for this lookup to be valid.
    ui::image(e, panel, "GunPicture", {0, -320, 380, 190}, guns[chosen_gun(guns.size())].icon);
    hud.mission = &ui::text(e, panel, "MissionText", {0, -130, 820, 200}, "", 46);
    // The bottle and bullet lines are left empty and handed to level_loading to fill in, while the
    // time line below is written here once and not kept in Hud.
    hud.bottles_on_instructions =
        &ui::text(e, panel, "BottlesOnIns", {0, 40, 700, 80}, "", 56, ui::kWhite);
    hud.shots_on_instructions =
        &ui::text(e, panel, "ShotsOnIns", {0, 125, 700, 80}, "", 56, ui::kWhite);
    ui::text(e, panel, "TimeOnIns", {0, 210, 700, 80}, fmt::format("Time  :  {} s", numbers.time),
             56, ui::kWhite);
    Button& play =
        ui::button(e, panel, "PlayButton", {0, 410, 540, 170}, "PLAY", "button", ui::kGreen);
    play.bind(ref_of(c.buttons), "pause_resume", "Instruction_panel");
}

}  // namespace

Hud build_hud(Engine& e, const Controllers& c, const Rig& rig) {
    Hud hud;
    // Before the countdown runs the display shows the level's full time and bullets.
    const LevelNumbers numbers = level_numbers(e.prefs().get_int(keys::level_num));
    GameObject& hud_canvas = ui::canvas(e, "HudCanvas", 0);
    build_top_bar(e, hud_canvas, hud, numbers);
    hud.fps =
        &ui::text(e, hud_canvas, "FPS", screen_box(930, 400, 260, 48), "", 34, {1, 1, 1, 0.7f}, 1);
    hud.timeout = &ui::text(e, hud_canvas, "TimeOut", screen_box(540, 760, 1000, 160), "TIME'S UP!",
                            120, ui::kGold);
    build_controls(e, rig, c, hud);
    build_instructions(e, c, hud, numbers);
    return hud;
}

}  // namespace br::gameplay
