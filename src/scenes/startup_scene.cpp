// The start-up scene (build index 0): the long-lived ad controller, the splash, the privacy panel
// and the profile picture draw.
#include "ads/AdsScript.hpp"
#include "menu/Loading.hpp"
#include "menu/SettingLoginPic.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/ui.hpp"
#include "scenes/scene_list.hpp"
#include "scenes/ui_builder.hpp"

namespace br {
namespace {

// Builds the first scene by creating its objects in code and wiring them together. build_startup
// makes the controller object before the panels, because privacy binds its buttons to it, and then
// stores refs to the two finished panels in the Loading component. Both panels sit on one canvas
// and fill the whole reference frame, the privacy panel hidden at the start.
constexpr Color kCream{1.0f, 0.95f, 0.84f, 1.0f};
constexpr Color kShadow{0.16f, 0.08f, 0.03f, 0.9f};

void heading(Engine& e, GameObject& parent, const std::string& name, ui::Box box,
             const std::string& value, float size, Color color) {
    // The offset grows with the font size, so headings of different sizes keep the same look: at
    // size 170 the shadow sits 8.5 units across and 10.2 down. It is created before the text that
    // is to cover it.
    ui::text(e, parent, name + "Shadow", {box.x + size * 0.05f, box.y + size * 0.06f, box.w, box.h},
             value, size, kShadow);
    ui::text(e, parent, name, box, value, size, color);
}

GameObject& splash(Engine& e, GameObject& canvas) {
    GameObject& panel = ui::panel(e, canvas, "SplashPanel", {0, 0, kRefWidth, kRefHeight}, "",
                                  {0.96f, 0.62f, 0.26f, 1.0f});
    ui::image(e, panel, "Art", {0, -120, 1000, 1000}, "splash");
    heading(e, panel, "Title1", {0, -735, 1000, 170}, "BOTTLE", 170, ui::kGold);
    heading(e, panel, "Title2", {0, -580, 1000, 170}, "RANGE", 170, kCream);
    ui::panel(e, panel, "BarBack", {0, 690, 640, 44}, "panel");
    ui::text(e, panel, "Loading", {0, 770, 800, 60}, "LOADING...", 48, kCream);
    ui::text(e, panel, "Studio", {0, 890, 900, 56}, "A BRASS LANTERN GAME", 40, {1, 1, 1, 0.8f});
    return panel;
}

GameObject& privacy(Engine& e, GameObject& canvas, GameObject& controller) {
    GameObject& dim = ui::panel(e, canvas, "PrivacyPanel", {0, 0, kRefWidth, kRefHeight}, "",
                                {0.10f, 0.06f, 0.04f, 0.96f});
    dim.set_shown(false);
    GameObject& window = ui::panel(e, dim, "Window", {0, 0, 960, 1180});
    heading(e, window, "Heading", {0, -480, 880, 110}, "YOUR PRIVACY", 84, ui::kGold);
    const char* lines[] = {"Welcome to the range, partner!", "",
                           "This game shows ads and counts", "which levels are played, to keep",
                           "the saloon doors open.",         "",
                           "Read how we use your data in",   "our privacy policy."};
    // Eight rows 62 units apart run from -330 to 104, so the last 56-high box ends at 132, clear
    // of the policy button, whose top is at 205. An empty string still uses up a row, which makes
    // the gap between paragraphs. There is room for one more row.
    float y = -330;
    for (const char* line : lines) {
        ui::text(e, window, "Line", {0, y, 880, 56}, line, 44, kCream);
        y += 62;
    }
    Button& policy =
        ui::button(e, window, "PolicyButton", {0, 270, 620, 130}, "PRIVACY POLICY", "blue");
    // The method is named by a string, so renaming it in Loading gives no compile error here;
    // change both together.
    policy.bind(controller.ref(), Loading::kClassName, "PP");
    Button& go = ui::button(e, window, "ContinueButton", {0, 440, 620, 150}, "CONTINUE", "green");
    go.bind(controller.ref(), Loading::kClassName, "LoadGame");
    return dim;
}

void build_startup(Engine& engine, Scene&) {
    // Created here first, the ad controller lives on through every later scene.
    engine.create("AdsScript").add<AdsScript>();
    GameObject& controller = engine.create("Loading");
    Loading& loading = controller.add<Loading>();
    engine.create("SettingLoginPic").add<SettingLoginPic>();

    GameObject& canvas = ui::canvas(engine, "Canvas", 0);
    loading.SplashPanel = splash(engine, canvas).ref();
    loading.PrivacyPanel = privacy(engine, canvas, controller).ref();
}

}  // namespace

BR_REGISTER_SCENE(startup, scene_list::kStartup.index, scene_list::kStartup.name, build_startup);

}  // namespace br
