// The menu's overlays: loading, quit confirmation, coin panel, settings with sign-in and music,
// more games, the special-levels teaser, and the message line of the coin video.
#include "content/links.hpp"
#include "menu/SettingLoginPic.hpp"
#include "menu/aim_assist_setting.hpp"
#include "menu/look_speed_setting.hpp"
#include "menu/start_game.hpp"
#include "menu/vibration_setting.hpp"
#include "scenes/menu_scene_builders.hpp"

namespace br::menu_scene {

namespace {

// Black at 60 percent opacity, so the menu stays visible behind an open window. Every window made
// by modal shares it; the loading overlay has its own, darker colour.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

// A dimmed screen with a centred window on it; the dim part is the object that is shown and hidden.
GameObject& modal(Build& b, GameObject& canvas, const std::string& name, float height,
                  const std::string& heading) {
    // The dim panel covers the whole reference screen and is the parent of the window, so showing
    // or hiding this one object takes the window and its contents along. The controller therefore
    // keeps refs to the dim panel, not to the window.
    GameObject& dim = ui::panel(b.e, canvas, name, {0, 0, kRefWidth, kRefHeight}, "", kDim);
    dim.set_shown(false);
    GameObject& window = ui::panel(b.e, dim, "Window", {0, 0, 940, height}, "panel", ui::kSolid);
    // Positions count from the window's centre with y growing downwards, so -height / 2 is the top
    // edge and the heading sits 90 below it. For the quit window, 520 high, that gives -170; for
    // the settings, 1580 high, -700.
    title(b.e, window, "Heading", {0, -height / 2 + 90, 860, 100}, heading, 80);
    return dim;
}

// Takes only an object made by modal: the lookup relies on the child name "Window" given there,
// and the result is dereferenced without a test. Renaming the child means changing both places.
GameObject& window_of(GameObject& modal) {
    return *modal.find_child("Window");
}

void build_loading(Build& b) {
    // Loading gets a canvas of its own, numbered 30, between the 20 of the shared overlay canvas
    // and the 40 of the message line.
    GameObject& canvas = ui::canvas(b.e, "LoadingCanvas", 30);
    GameObject& overlay = ui::panel(b.e, canvas, "loading", {0, 0, kRefWidth, kRefHeight}, "",
                                    {0.05f, 0.03f, 0.02f, 0.92f});
    title(b.e, overlay, "Text", {0, 0, 900, 120}, "LOADING...", 96);
    overlay.set_shown(false);
    b.game.loading = overlay.ref();
}

// Both answers go to handlers of the menu controller, which finds the window again through the
// quit ref stored at the end.
void build_quit(Build& b, GameObject& canvas) {
    GameObject& quit = modal(b, canvas, "quit", 520, "LEAVE THE RANGE?");
    GameObject& w = window_of(quit);
    ui::text(b.e, w, "Question", {0, -40, 800, 70}, "Your progress is saved.", 44, kCream);
    b.button(w, "Yes", {-200, 130, 320, 130}, "YES", {"quit_yes"}, "red");
    b.button(w, "No", {200, 130, 320, 130}, "NO", {"quit_no"}, "green");
    b.game.quit = quit.ref();
}

void build_coin_panel(Build& b, GameObject& canvas) {
    GameObject& coins = modal(b, canvas, "purchasingPanel", 880, "GET COINS");
    GameObject& w = window_of(coins);
    ui::image(b.e, w, "Coins", {0, -190, 150, 150}, "coin");
    // The price and missing lines start empty. The controller keeps refs to both texts, so their
    // wording can be set without searching the window.
    b.game.coin_panel_price =
        Ref<Text>(&ui::text(b.e, w, "Price", {0, -70, 860, 64}, "", 46, ui::kGold));
    b.game.coin_panel_missing =
        Ref<Text>(&ui::text(b.e, w, "Missing", {0, 0, 860, 56}, "", 40, kCream));
    ui::text(b.e, w, "Hint", {0, 80, 860, 60}, "Not enough coins? Watch a short video!", 40,
             kCream);
    // Runs the same "freecoins" handler as the "+150" icon of the main panel, so a change to that
    // handler affects both.
    Button& watch =
        b.button(w, "WatchVideo", {0, 230, 620, 150}, "WATCH  +150", {"freecoins"}, "green");
    ui::image(b.e, watch.object(), "Coin", {-250, 0, 70, 70}, "coin");
    // The close button sits 70 in from the top and right edges: the window is 940 by 880, so its
    // corner is at (470, -440) and the button at (400, -370). The other windows with a close
    // button follow the same rule, so a new window height needs a new y here. The "cross" handler
    // is shared with the more-games window.
    b.button(w, "Close", {400, -370, 124, 124}, "", {"cross"}, "close");
    b.game.purchasingPanel = coins.ref();
}

void build_sign_in(Build& b, GameObject& w) {
    ui::text(b.e, w, "ProfileLabel", {0, -25, 860, 60}, "PLAYER PROFILE", 44, kCream);
    const char* avatars[] = {"avatar1", "avatar2", "avatar3"};
    // Pointers to the controller's own fields, so that the loop can fill them by index: i = 0 puts
    // "avatar1" into Pic1. The three pictures lie on the same spot, and nothing here hides any of
    // them; which one is seen is settled by their shown state later.
    ObjectRef* pics[] = {&b.game.Pic1, &b.game.Pic2, &b.game.Pic3};
    for (int i = 0; i < 3; ++i)
        *pics[i] = ui::image(b.e, w, std::string("Pic") + std::to_string(i + 1),
                             {-300, 105, 150, 150}, avatars[i])
                       .object()
                       .ref();
    b.game.authStatus =
        Ref<Text>(&ui::text(b.e, w, "authStatus", {60, 55, 520, 60}, "", 42, ui::kGold));
    // A press has two effects: the controller's "SignIn" handler, bound here, and the listener
    // added below. The controller also keeps the button and its caption, so both can change with
    // the sign-in state.
    Button& sign_in =
        b.button(w, "SignInButton", {60, 145, 400, 124}, "Sign in", {"SignIn"}, "blue");
    b.game.SignInButton = sign_in.object().ref();
    b.game.signInButtonText = Ref<Text>(sign_in.object().get_in_children<Text>());
    // The listener outlives this function, so it holds its own Ref, copied into the lambda, and
    // tests it at each press instead of reaching through b.
    Ref<start_game> game(&b.game);
    sign_in.add_listener([game] {
        if (game) game->sign_in_with_game_services();
    });
    b.button(w, "Achievements", {0, 290, 560, 124}, "ACHIEVEMENTS", {"ShowAchievements"});
}

// How fast a drag turns the view: arrows either side of the factor, like the graphics row.
void build_look_speed(Build& b, GameObject& w, GameObject& settings) {
    // The setting is a component of the settings object, so its arrows are made with ui::button
    // and bound to that object. Build::button would bind them to the menu controller, which is a
    // different object.
    auto& row = settings.add<look_speed_setting>();
    ui::text(b.e, w, "LookSpeedLabel", {-240, 430, 360, 70}, "LOOK SPEED", 50, kCream);
    Button& slower = ui::button(b.e, w, "LookSlower", {20, 430, 124, 124}, "\u25C0", "button");
    slower.bind(settings.ref(), look_speed_setting::kClassName, "slower");
    row.label = Ref<Text>(&ui::text(b.e, w, "LookSpeed", {180, 430, 180, 70}, "1x", 50, ui::kGold));
    Button& faster = ui::button(b.e, w, "LookFaster", {340, 430, 124, 124}, "\u25B6", "button");
    faster.bind(settings.ref(), look_speed_setting::kClassName, "faster");
}

// A setting that is on or off: its label, and one button that names its state.
template <class Setting>
void build_switch(Build& b, GameObject& w, GameObject& settings, float y, const char* label_name,
                  const char* label, const char* button_name) {
    // Setting must offer kClassName, a label that takes a Ref<Text>, and a handler named "toggle".
    // The handler is given as a string, so a misspelt or renamed one is not caught when compiling.
    // The text "ON" is only what the button is built with; the component receives the label to
    // change it.
    auto& row = settings.add<Setting>();
    ui::text(b.e, w, label_name, {-240, y, 360, 70}, label, 50, kCream);
    Button& toggle = ui::button(b.e, w, button_name, {180, y, 250, 124}, "ON", "button");
    toggle.bind(settings.ref(), Setting::kClassName, "toggle");
    row.label = Ref<Text>(toggle.object().get_in_children<Text>());
}

void build_settings(Build& b, GameObject& canvas) {
    GameObject& settings = modal(b, canvas, "settingsPanel", 1580, "SETTINGS");
    GameObject& w = window_of(settings);
    settings.add<SettingLoginPic>();  // picks the profile picture if the start-up scene has not
    b.button(w, "Close", {400, -720, 124, 124}, "", {"Scross"}, "close");
    ui::text(b.e, w, "MusicLabel", {-240, -485, 360, 70}, "MUSIC", 50, kCream);
    // The two music buttons share one place. Each picture tells the present state and its handler
    // the change: the one with the "music_on" picture runs "MusicOff", and the other way round.
    // Swapping the sprites to match the names would turn the meaning over.
    b.game.MusicOffBtn =
        b.button(w, "MusicOffBtn", {180, -485, 130, 130}, "", {"MusicOff"}, "music_on")
            .object()
            .ref();
    b.game.MusicOnBtn =
        b.button(w, "MusicOnBtn", {180, -485, 130, 130}, "", {"MusicOn"}, "music_off")
            .object()
            .ref();
    ui::text(b.e, w, "GraphicsLabel", {-240, -315, 360, 70}, "GRAPHICS", 50, kCream);
    b.button(w, "Lower", {20, -315, 124, 124}, "\u25C0", {"Sprv"});
    b.game.hightxt =
        ui::text(b.e, w, "hightxt", {180, -315, 180, 70}, "HIGH", 50, ui::kGold).object().ref();
    // HIGH and LOW occupy the same spot, so one of them has to be hidden; LOW is, which makes HIGH
    // the text seen first. The controller keeps the objects rather than the texts, as it is their
    // shown state that matters.
    Text& low = ui::text(b.e, w, "lowtxt", {180, -315, 180, 70}, "LOW", 50, ui::kGold);
    low.object().set_shown(false);
    b.game.lowtxt = low.object().ref();
    b.button(w, "Higher", {340, -315, 124, 124}, "\u25B6", {"Snxt"});
    b.button(w, "Privacy", {-220, -145, 400, 124}, "PRIVACY", {"PP"}, "blue");
    Button& rate = ui::button(b.e, w, "RateUs", {220, -145, 400, 124}, "RATE US", "green");
    // The handler belongs to the SettingLoginPic added to this object above, hence the binding by
    // hand.
    rate.bind(settings.ref(), SettingLoginPic::kClassName, "rateUsyes");
    build_sign_in(b, w);
    // The last three rows stand at y 430, 570 and 710, a step of 140. The lowest button ends at
    // 710 + 62 = 772, while the window ends at 1580 / 2 = 790, so one more row needs a taller
    // window, and with it a new y for the close button.
    build_look_speed(b, w, settings);
    // Whether the phone pulses on shots and breaks.
    build_switch<vibration_setting>(b, w, settings, 570, "VibrationLabel", "VIBRATION",
                                    "VibrationToggle");
    // Whether a drag settles on a bottle it is on or near.
    build_switch<aim_assist_setting>(b, w, settings, 710, "AimAssistLabel", "AIM ASSIST",
                                     "AimAssist");
    b.game.settingsPanel = settings.ref();
}

void build_more_games(Build& b, GameObject& canvas) {
    GameObject& more = modal(b, canvas, "MOREGAMESPANEL", 1000, "MORE GAMES");
    GameObject& w = window_of(more);
    b.button(w, "Close", {400, -430, 124, 124}, "", {"cross"}, "close");
    b.button(w, "Halvex", {0, -120, 560, 340}, "", {"HalvexAd"}, "ad");
    title(b.e, w, "HalvexName", {0, 100, 800, 90}, "HALVEX", 76, kCream);
    Button& play = ui::button(b.e, w, "TryIt", {-210, 300, 380, 124}, "TRY IT", "green");
    // The link is looked up while the menu is being built and stored as the handler's argument; a
    // setting changed later does not reach this button. The store button below works the same way.
    play.bind(b.controller.ref(), start_game::kClassName, "CustomAdFunction",
              link_setting(b.e, "other_game"));
    Button& rate = ui::button(b.e, w, "RateThis", {210, 300, 380, 124}, "RATE US", "blue");
    rate.bind(b.controller.ref(), start_game::kClassName, "openurl",
              link_setting(b.e, "store_page"));
    b.game.MOREGAMESPANEL = more.ref();
}

// This window has no button of its own, so it can be dismissed only from outside, through the
// SLpanel ref.
void build_special_levels(Build& b, GameObject& canvas) {
    GameObject& teaser = modal(b, canvas, "SLpanel", 600, "SPECIAL LEVELS");
    ui::text(b.e, window_of(teaser), "Text", {0, 40, 800, 70}, "New challenges are on their way.",
             42, kCream);
    teaser.set_shown(true);  // the menu controller hides it when it starts
    b.game.SLpanel = teaser.ref();
}

void build_message_line(Build& b) {
    // The highest canvas number of the menu's builders, 40. The line stays empty until a text is
    // put into it, so it needs no hiding.
    GameObject& canvas = ui::canvas(b.e, "MessageCanvas", 40);
    Text& line = ui::text(b.e, canvas, "no_internet", {0, -760, 1000, 70}, "", 48,
                          {1.0f, 0.42f, 0.3f, 1.0f});
    b.game.no_internet = Ref<Text>(&line);
}

}  // namespace

// The first five builders share one canvas; the last two make their own. Each writes its own
// fields of the controller and reads none set by another, so no builder here depends on an earlier
// one.
void build_overlays(Build& b) {
    GameObject& canvas = ui::canvas(b.e, "OverlayCanvas", 20);
    build_quit(b, canvas);
    build_coin_panel(b, canvas);
    build_settings(b, canvas);
    build_more_games(b, canvas);
    build_special_levels(b, canvas);
    build_loading(b);
    build_message_line(b);
}

}  // namespace br::menu_scene
