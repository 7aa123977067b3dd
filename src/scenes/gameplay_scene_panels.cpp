// The panels over the game: pause, level complete, level failed with its two offers, rate-us and
// the loading screen, each button bound to the handler it runs.
#include <fmt/format.h>

#include "ads/AdsScript.hpp"
#include "level/complete_failed.hpp"
#include "level/pause_resume.hpp"
#include "level/props/sound_on_show.hpp"
#include "level/test_reward.hpp"
#include "platform/media/media.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/ui_builder.hpp"

namespace br::gameplay {
namespace {

// Builds the canvases that cover the game and collects in Panels the parts the controllers need
// later. All of them start hidden; showing them is left to the controllers. Sort orders decide
// what covers what: pause at 20, complete and failed at 30, rate-us at 40 and loading on top at
// 50, so rate-us can come up over a result. Buttons reach their handlers by class and method name,
// so those strings must match the methods of pause_resume, complete_failed, test_reward and
// AdsScript.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kLabel{1.0f, 0.86f, 0.55f, 1.0f};
constexpr Color kBlue{0.2f, 0.5f, 0.9f, 1.0f};
constexpr Color kCard{0.2f, 0.13f, 0.08f, 0.9f};

// Buttons are bound to a component's object, with the class name given beside it. The component
// must exist, as the pointer is dereferenced.
ObjectRef ref_of(Component* c) {
    return c->object().ref();
}

// Makes a hidden canvas with a dark sheet over the whole 1080 by 1920 layout. Callers go on adding
// children after it is hidden, and these stay out of sight with it until the canvas is shown.
GameObject& overlay(Engine& e, const std::string& name, int sort_order) {
    GameObject& canvas = ui::canvas(e, name, sort_order);
    ui::image(e, canvas, "Dim", screen_box(540, 960, 1080, 1920), "", kDim);
    canvas.set_shown(false);
    return canvas;
}

// Time, bottles and bullets of the level on a panel; `i` picks the panel's slot in the lists.
void stats_row(Engine& e, GameObject& panel, float y, Panels& p, std::size_t i) {
    const char* labels[] = {"TIME", "BOTTLES", "BULLETS"};
    std::array<Text*, 3> values{};
    for (int k = 0; k < 3; ++k) {
        // Columns are centred at -260, 0 and 260. With boxes 230 wide that leaves gaps of 30.
        const float x = 260.0f * static_cast<float>(k - 1);
        ui::panel(e, panel, fmt::format("{}Box", labels[k]), {x, y, 230, 150}, "panel", kCard);
        ui::text(e, panel, fmt::format("{}Label", labels[k]), {x, y - 40, 220, 44}, labels[k], 34,
                 kLabel);
        // Bottles start at none broken; time and bullets are written before the panel first shows.
        values[static_cast<std::size_t>(k)] =
            &ui::text(e, panel, fmt::format("{}Value", labels[k]), {x, y + 20, 220, 80},
                      k == 1 ? "0" : "", 64);
    }
    // The indices follow the labels array: 0 is time, 1 bottles, 2 bullets. Changing the order of
    // the labels means changing these lines and the k == 1 test above. Slot i is 0 for pause, 1
    // for complete and 2 for failed, and must stay below 3.
    p.time_texts[i] = values[0];
    p.bottles_texts[i] = values[1];
    p.bullets_texts[i] = values[2];
}

Button& nav_button(Engine& e, GameObject& panel, const std::string& label, ui::Box box,
                   Component* target, const char* cls, const char* op, Color color = ui::kOrange) {
    // The object's name comes from the label, so "RESUME" makes "RESUMEButton"; rewording a label
    // renames the object as well.
    Button& b = ui::button(e, panel, label + "Button", box, label, "button", color);
    b.bind(ref_of(target), cls, op);
    return b;
}

void build_pause(Engine& e, const Controllers& c, Panels& p) {
    GameObject& canvas = overlay(e, "PauseCanvas", 20);
    p.pause = &canvas;
    // The looping music sits on the pause canvas and is handed to pause_resume as its music, apart
    // from the end sound that the referee gets.
    p.pause_music = &canvas.add<AudioSource>();
    p.pause_music->clip = "pause_music";
    p.pause_music->loop = true;
    GameObject& panel = ui::panel(e, canvas, "PausePanel", screen_box(540, 1000, 880, 1160));
    ui::text(e, panel, "Title", {0, -490, 800, 110}, "PAUSED", 88, ui::kGold);
    stats_row(e, panel, -330, p, 0);
    nav_button(e, panel, "RESUME", {0, -150, 600, 150}, c.buttons, "pause_resume", "resume_game",
               ui::kGreen);
    nav_button(e, panel, "RESTART", {0, 20, 600, 130}, c.buttons, "pause_resume", "restart_level");
    // LEVELS spans -300 to -10 and HOME spans 10 to 300, so the pair together is as wide as the
    // 600 wide RESUME button above.
    nav_button(e, panel, "LEVELS", {-155, 180, 290, 124}, c.buttons, "pause_resume", "load_levels",
               kBlue);
    nav_button(e, panel, "HOME", {155, 180, 290, 124}, c.buttons, "pause_resume", "load_home",
               kBlue);
    ui::button(e, panel, "MusicOnButton", {-90, 330, 130, 130}, "", "music_on")
        .bind(ref_of(c.buttons), "pause_resume", "MusicOn");
    ui::button(e, panel, "MusicOffButton", {90, 330, 130, 130}, "", "music_off")
        .bind(ref_of(c.buttons), "pause_resume", "MusicOff");
    nav_button(e, panel, "QUIT", {0, 480, 260, 124}, c.buttons, "pause_resume", "quit", ui::kRed);
    add_promo_panel(e, canvas, 1740);
}

void build_complete(Engine& e, const Controllers& c, Panels& p) {
    GameObject& canvas = overlay(e, "CompleteCanvas", 30);
    p.complete = &canvas;
    canvas.add<AudioSource>().clip = "win_sting";  // as the panel comes up
    canvas.add<sound_on_show>();
    GameObject& panel = ui::panel(e, canvas, "CompletePanel", screen_box(540, 930, 880, 1180));
    ui::text(e, panel, "Title", {0, -500, 840, 110}, "LEVEL COMPLETE!", 80, ui::kGold);
    // Each place holds two pictures in the same box, an empty star and a gold one. The gold ones
    // go to the referee in order, and hiding one leaves the empty star in its place. The middle
    // place sits 30 higher than its neighbours.
    for (int i = 0; i < 3; ++i) {
        const ui::Box slot{200.0f * static_cast<float>(i - 1), i == 1 ? -360.0f : -330.0f, 170,
                           170};
        ui::image(e, panel, fmt::format("StarSlot{}", i + 1), slot, "star_empty");
        GameObject& star = ui::image(e, panel, fmt::format("Star{}", i + 1), slot, "star").object();
        // Each gold star has a sound source of its own, so one star coming up does not depend on
        // another star's source.
        star.add<AudioSource>().clip = "star";  // rings as the star lights up
        star.add<sound_on_show>();
        p.complete_stars[static_cast<std::size_t>(i)] = &star;
    }
    stats_row(e, panel, -140, p, 1);
    Button& next = nav_button(e, panel, "NEXT", {0, 50, 600, 160}, c.buttons, "pause_resume",
                              "next", ui::kGreen);
    // Kept apart from the other buttons because pause_resume receives it as nextbtn.
    p.next_button = &next.object();
    nav_button(e, panel, "RESTART", {0, 225, 600, 130}, c.buttons, "pause_resume", "restart_level");
    nav_button(e, panel, "LEVELS", {-155, 390, 290, 124}, c.buttons, "pause_resume", "load_levels",
               kBlue);
    nav_button(e, panel, "HOME", {155, 390, 290, 124}, c.buttons, "pause_resume", "load_home",
               kBlue);
    add_promo_panel(e, canvas, 1740);
}

// An offer card: the button plays a video, then names its grant and gives it.
GameObject& offer_card(Engine& e, GameObject& panel, const Controllers& c, const std::string& grant,
                       float x, const std::string& title, float y) {
    // Below the stat boxes, not over them.
    GameObject& card = ui::panel(e, panel, grant + "Offer", {x, y, 400, 320}, "panel", kCard);
    ui::text(e, card, "Title", {0, -115, 380, 64}, title, 46, ui::kGold);
    ui::image(e, card, "Gift", {0, -30, 96, 96}, "gift");
    Button& watch =
        ui::button(e, card, "WatchButton", {0, 82, 340, 124}, "WATCH VIDEO", "button", ui::kGreen);
    // The label is a child of the button and is looked up by type; a button without a text child
    // is left as it is.
    if (Text* label = watch.object().get_in_children<Text>()) label->font_size = 42;
    // The ad controller comes with the start-up scene and outlives it; a gameplay scene loaded on
    // its own (a test, a level designer's run) has none, and then the video step is left out.
    if (AdsScript::instance) watch.bind(AdsScript::instance.object(), "AdsScript", "Vidra");
    // Both cards share one test_reward, and add_shots is bound without an argument. Get_button
    // must therefore stay ahead of it, so that "shots" or "timer" is known when the grant is
    // given.
    watch.bind(ref_of(c.reward), "test_reward", "Get_button", grant);
    watch.bind(ref_of(c.reward), "test_reward", "add_shots");
    return card;
}

void build_failed(Engine& e, const Controllers& c, Panels& p) {
    GameObject& canvas = overlay(e, "FailedCanvas", 30);
    p.failed = &canvas;
    GameObject& panel = ui::panel(e, canvas, "FailedPanel", screen_box(540, 960, 880, 1260));
    ui::text(e, panel, "Title", {0, -565, 840, 110}, "LEVEL FAILED", 84, ui::kRed);
    // Why it was lost, written when the panel shows.
    p.failed_reason = &ui::text(e, panel, "Reason", {0, -472, 700, 56}, "", 42, kLabel);
    stats_row(e, panel, -365, p, 2);
    // The cards span -405 to -5 and 5 to 405, inside the panel's half width of 440. At y = -125
    // they reach from -285 to 35, between the stat boxes ending at -290 and the NO THANKS button
    // starting at 50.
    p.shots_offer = &offer_card(e, panel, c, "shots", -205, "+5 SHOTS", -125);
    p.timer_offer = &offer_card(e, panel, c, "timer", 205, "+10 SECONDS", -125);
    // Closing the offers and NO THANKS go to the referee, which holds both offer cards, while the
    // navigation buttons below go to pause_resume.
    ui::button(e, panel, "CloseOffersButton", {370, -565, 124, 124}, "", "close")
        .bind(ref_of(c.referee), "complete_failed", "close");
    nav_button(e, panel, "NO THANKS", {0, 112, 420, 124}, c.referee, "complete_failed",
               "unRewarded_video", {0.45f, 0.4f, 0.35f, 1});
    nav_button(e, panel, "RESTART", {0, 258, 600, 140}, c.buttons, "pause_resume", "restart_level");
    nav_button(e, panel, "LEVELS", {-155, 420, 290, 124}, c.buttons, "pause_resume", "load_levels",
               kBlue);
    nav_button(e, panel, "HOME", {155, 420, 290, 124}, c.buttons, "pause_resume", "load_home",
               kBlue);
    add_promo_panel(e, canvas, 1770);
}

void build_rate_us(Engine& e, const Controllers& c, Panels& p) {
    GameObject& canvas = overlay(e, "RateUsCanvas", 40);
    p.rate_us = &canvas;
    GameObject& panel =
        ui::panel(e, canvas, "RateUsPanel", screen_box(540, 960, 840, 720), "panel", ui::kSolid);
    ui::text(e, panel, "Title", {0, -260, 800, 90}, "ENJOYING THE GAME?", 62, ui::kGold);
    ui::text(e, panel, "Ask", {0, -170, 800, 70}, "Rate us on the store!", 48);
    // These five stars are plain pictures with no handler; the two buttons below carry the choice.
    for (int i = 0; i < 5; ++i)
        ui::image(e, panel, fmt::format("Star{}", i + 1),
                  {120.0f * static_cast<float>(i - 2), -50, 100, 100}, "star");
    // Starts blank and is handed to pause_resume, which receives it as noInternet.
    p.no_internet = &ui::text(e, panel, "NoInternet", {0, 70, 800, 60}, "", 40, ui::kRed);
    nav_button(e, panel, "RATE NOW", {-180, 220, 340, 130}, c.buttons, "pause_resume", "rateUsyes",
               ui::kGreen);
    nav_button(e, panel, "LATER", {180, 220, 340, 130}, c.buttons, "pause_resume", "rateUsNo",
               kBlue);
}

// Does not go through overlay, since the splash picture covers the whole layout and needs no dark
// sheet behind it.
void build_loading(Engine& e, Panels& p) {
    GameObject& canvas = ui::canvas(e, "LoadingCanvas", 50);
    canvas.set_shown(false);
    p.loading = &canvas;
    ui::image(e, canvas, "Splash", screen_box(540, 960, 1080, 1920), "splash");
    ui::text(e, canvas, "Loading", screen_box(540, 1600, 900, 110), "LOADING...", 76, ui::kGold);
}

}  // namespace

// The builders do not depend on one another, but the controllers in c must already exist.
// end_sound is still null in the result, and the caller sets it.
Panels build_panels(Engine& e, const Controllers& c) {
    Panels p;
    build_pause(e, c, p);
    build_complete(e, c, p);
    build_failed(e, c, p);
    build_rate_us(e, c, p);
    build_loading(e, p);
    return p;
}

}  // namespace br::gameplay
