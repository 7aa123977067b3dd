// Every panel of every scene, opened the way a player opens it, checked at a phone size, a 4:3
// tablet size and the smallest phone the game is laid out for: texts inside their boxes and big
// enough to read, buttons inside the view and big enough for a thumb, no text or button under a
// banner that is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host.hpp"
#include "app/script.hpp"
#include "layout_walk.hpp"
#include "platform/engine/registry.hpp"

namespace br::layout {
namespace {

// 44 CSS px is the smallest target a thumb hits reliably; 390x844 is a small current phone. On a
// phone, 12 px is the least a label or a number can be and still be read at arm's length, and a
// sentence needs 14.
const Screen kScreens[] = {{"540x960", {540, 960}, 0, 12, 14},
                           {"768x1024", {768, 1024}, 0},
                           {"390x844", {390, 844}, 44, 12, 14}};

struct PanelState {
    const char* name;
    const char* script;  // runner lines that open the panel
};

// Opening lines shared by the menu states: past the privacy panel, the daily window closed.
#define MENU \
    "pref set int Privacy 1\nload 1\nseconds 0.5\npress DailyRewardsInterface.buttonCloseWindow\n"
// A level started and its instruction panel closed.
#define LEVEL(n)                                                          \
    "pref set string level_name level_" #n "\npref set int level_num " #n \
    "\nload main_scene\nframes 2\npress pause_resume.Instruction_panel\nframes 1\n"
// The level won with one shot on a stand-in count of one bottle, its panel up.
#define WON \
    LEVEL(3) "pref set int totalBottles 1\naim bottle\npress Gun.shoot\nframes 1\nseconds 1.1\n"
#define FAILED LEVEL(3) "set complete_failed.timeleft 0\nframes 2\nseconds 1.1\n"

const PanelState kStates[] = {
    {"start-up splash", "pref set int Privacy 1\nload 0\nframes 2\n"},
    {"privacy panel", "load 0\nseconds 4.1\n"},
    {"menu with the daily window", "pref set int Privacy 1\nload 1\nseconds 0.5\n"},
    {"daily reward claimed",
     "pref set int Privacy 1\nload 1\nseconds 0.5\npress DailyRewardsInterface.buttonClaim\nframes "
     "1\n"},
    {"main panel", MENU},
    {"quit panel", MENU "press start_game.quit_panel\n"},
    {"settings", MENU "press start_game.Settings\nframes 1\n"},
    {"more games", MENU "press start_game.more\nframes 1\n"},
    {"coin video without network", MENU "net off\npress start_game.freecoins\n"},
    {"coin panel", MENU "press start_game.coins_purchase\nframes 1\n"},
    {"armory", MENU "press start_game.car_selection\nframes 2\n"},
    {"gun panel, pistol", MENU "press start_game.level_selection\nframes 2\n"},
    {"gun panel, pump gun for sale", MENU
     "press start_game.level_selection\npress start_game.nxt\npress start_game.nxt\nframes 2\n"},
    {"gun panel, rifle for sale",
     MENU "press start_game.level_selection\npress start_game.nxt\npress start_game.nxt\npress "
          "start_game.nxt\nframes 2\n"},
    {"get coins for a gun",
     MENU "press start_game.level_selection\npress start_game.nxt\npress start_game.nxt\nframes "
          "1\npress start_game.pumppurchaseBTN\nframes 1\n"},
    {"level list, first run",
     MENU "press start_game.level_selection\nframes 1\npress start_game.wildWest\nframes 2\n"},
    {"level list with progress",
     "pref set int level_complete 6\npref set int 1 3\npref set int 2 2\npref set int 3 1\n" MENU
     "press start_game.level_selection\nframes 1\npress start_game.wildWest\nframes 2\n"},
    {"get coins for a level",
     "pref set int level_complete 3\n" MENU
     "press start_game.level_selection\nframes 1\npress start_game.wildWest\nframes 1\npress "
     "start_game.levelunlockwithcoins\nframes 1\n"},
    {"coming soon", MENU "press start_game.level_selection\nframes 1\npress "
                         "start_game.wildWest\nframes 1\ncall coming_soon.show 21\nframes 1\n"},
    {"menu loading a level", MENU "press start_game.level_selection\nframes 1\npress "
                                  "start_game.wildWest\nframes 1\npress start_game.gameplay\n"},
    {"instruction panel",
     "pref set string level_name level_3\npref set int level_num 3\nload main_scene\nframes 2\n"},
    {"level in play", LEVEL(3) "seconds 0.5\n"},
    {"pause panel", LEVEL(3) "press pause_resume.pause_game\nframes 1\n"},
    {"complete panel", WON},
    {"failed panel", FAILED},
    {"after ten more seconds", FAILED "press test_reward.Get_button timer\nframes 2\n"},
    {"after five more shots", FAILED "press test_reward.Get_button shots\nframes 2\n"},
    {"rate-us panel",
     "pref set int level_complete 1\n" LEVEL(
         2) "pref set int totalBottles 1\naim bottle\npress Gun.shoot\nframes 1\nseconds 2.5\n"},
    {"going home",
     LEVEL(3) "press pause_resume.pause_game\npress pause_resume.load_home\nframes 1\n"},
    {"level selection gate", "load level_selection\n"},
    {"ad gate", "load ad_gate\nframes 1\n"},
    {"enemy preloader", "load enemy_preloader\nframes 1\n"},
    {"enemy menu", "load starterMenueScene\nframes 1\n"},
    {"enemy level list",
     "pref set int LevelUnlocked2 1\nload starterMenueScene\nframes 1\npress "
     "MainSelectionMenuePanel.PlayGame\n"},
    {"enemy level loading",
     "load starterMenueScene\nframes 1\npress MainSelectionMenuePanel.PlayGame\npress "
     "LevelSelectionmanager.SetSelectedLevel 1\n"},
    {"enemy level", "pref set int CurrentLevel 1\nload \"Scene 01\"\nframes 5\n"},
    {"enemy level won",
     "pref set int CurrentLevel 1\nload \"Scene 01\"\nframes 2\ncall "
     "EnemiesControl.DecrementEnemie\ncall EnemiesControl.DecrementEnemie\nseconds 3.1\n"},
    {"enemy level lost",
     "pref set int CurrentLevel 1\nload \"Scene 01\"\nframes 2\ncall "
     "OnScreenMsgController.Update_Player_status \"You Loose !\"\nseconds 3.1\n"},
};

class LayoutCheck : public ::testing::TestWithParam<PanelState> {
protected:
    static void SetUpTestSuite() {
        font_ = new render::FontAtlas();
        if (!font_->load({}, nullptr)) {
            delete font_;
            font_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static render::FontAtlas* font_;
};

render::FontAtlas* LayoutCheck::font_ = nullptr;

TEST(TextKinds, SentencesAndLabelsAreToldApart) {
    struct Case {
        const char* text;
        bool sentence;
    };
    const Case cases[] = {{"LEVELS CLEARED", false},
                          {"FPS : 59.9", false},
                          {"NO  INTERNET  CONNECTION", false},
                          {"23:59:59", false},
                          {"READY !", false},
                          {"Your progress is saved.", true},
                          {"! Video is not Available", true},
                          {"You Loose !", true},
                          {"Not enough coins? Watch a short video!", true},
                          {"Break every bottle before time runs out", true}};
    for (const Case& c : cases) EXPECT_EQ(is_sentence(c.text), c.sentence) << c.text;
}

TEST_P(LayoutCheck, EveryTextFitsIsReadableAndEveryButtonIsInViewBigEnoughAndClearOfBanners) {
    if (!font_) GTEST_SKIP() << "DejaVu fonts are not installed";
    // Each state is a fresh run of the app: the run-wide statics back at their start.
    ClassRegistry::instance().reset_statics();
    const PanelState& state = GetParam();
    HostOptions options;
    options.temporary_store = true;
    Host host(options);
    ScriptRunner runner(host);
    std::istringstream lines("ad interstitial off\nad video-interstitial off\n" +
                             std::string(state.script));
    std::string line;
    while (std::getline(lines, line)) {
        auto words = split_words(line);
        ASSERT_TRUE(words) << line;
        if (words->empty()) continue;
        ASSERT_EQ(runner.execute(*words), "") << state.name << ": " << line;
    }
    const std::vector<Element> elements = visible_elements(host.engine());
    ASSERT_FALSE(elements.empty()) << state.name << ": nothing on screen";
    // Every screen keeps the top banner's slot free, banner or not: banners come and go on their
    // own timing (the menu's after 0.01 s, the result panels' a second late) and the enemy flow's
    // screens must be clear of where one would be.
    auto banners = banner_rects(host.ads());
    banners.push_back(render::banner_rect("top standard"));
    for (const Screen& screen : kScreens) {
        const auto faults = check_frame(elements, banners, *font_, screen);
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << state.name << " at " << screen.name << ":" << all;
    }
}

std::string state_name(const ::testing::TestParamInfo<PanelState>& info) {
    std::string out;
    for (const char* c = info.param.name; *c; ++c)
        out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return out;
}

void PrintTo(const PanelState& state, std::ostream* os) {
    *os << state.name;
}

INSTANTIATE_TEST_SUITE_P(Panels, LayoutCheck, ::testing::ValuesIn(kStates), state_name);

}  // namespace
}  // namespace br::layout
