// Every scene of the game in one list: its build index (what load_scene(int) and --scene N take;
// -1 for scenes reached only by name) and its name. Each scene's file registers its builder under
// its entry here (BR_REGISTER_SCENE); ARCHITECTURE.md shows the same list.
#pragma once

namespace br::scene_list {

struct Entry {
    int index;
    const char* name;
};

inline constexpr Entry kStartup{0, "startup"};      // splash, first ads, then the menu
inline constexpr Entry kMenu{1, "MainMenu"};        // guns, shop, settings, level list, rewards
inline constexpr Entry kGameplay{2, "main_scene"};  // the twenty levels of the range
inline constexpr Entry kLevelSelection{-1, "level_selection"};
inline constexpr Entry kAdGate{-1, "ad_gate"};  // an interstitial between two scenes
inline constexpr Entry kEnemyPreloader{-1, "enemy_preloader"};
inline constexpr Entry kEnemyMenu{-1, "starterMenueScene"};
inline constexpr Entry kEnemyLevel{-1, "Scene 01"};

inline constexpr Entry kAll[] = {kStartup, kMenu,           kGameplay,  kLevelSelection,
                                 kAdGate,  kEnemyPreloader, kEnemyMenu, kEnemyLevel};

}  // namespace br::scene_list
