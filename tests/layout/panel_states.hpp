// Every panel state of every scene as a player opens it: the runner lines that open it. The layout
// check and the name check both walk these.
#pragma once

#include <ostream>
#include <string>

#include "app/host.hpp"

namespace br::layout {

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

inline const PanelState kStates[] = {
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

inline void PrintTo(const PanelState& state, std::ostream* os) {
    *os << state.name;
}

// Runs the state's lines on a fresh runner over `host`; the first line refused, with its refusal,
// or empty when all ran. Ads that would cover the panel are off.
std::string open_state(Host& host, const PanelState& state);

}  // namespace br::layout
