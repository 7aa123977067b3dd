// The menu controller: panels, coins, the chosen gun and the start of a level.
#pragma once

#include <string>
#include <vector>

#include "content/menu_content.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"
#include "progress/shared_statics.hpp"

namespace br {

class start_game : public Behaviour<start_game> {
    BR_CLASS_NAME(start_game)
public:
    static inline int& ws = shared::ws;
    static inline int CheckStageUnlockedFromRemote = 0;
    static inline int CheckSoundOnKeOff = 1;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() {
        ws = 0;
        CheckStageUnlockedFromRemote = 0;
        CheckSoundOnKeOff = 1;
    }

    Ref<Text> FPSText;
    ObjectRef Start_game;
    ObjectRef gun_selection;
    ObjectRef level_select;
    ObjectRef rewardpanel;
    ObjectRef loading;
    ObjectRef quit;
    int panel = 1;
    std::vector<ObjectRef> gun;
    std::vector<ObjectRef> gunspecs;
    ObjectRef cam;
    std::vector<Ref<Text>> totalCoins;
    ObjectRef tolevelsbtn;
    ObjectRef pumppurchasebtn;
    ObjectRef riflepurchasebtn;
    // Every gun's buy button by gun index (the two above among them); none for a free gun.
    std::vector<ObjectRef> buy_buttons;
    ObjectRef purchasingPanel;
    Ref<Text> no_internet;
    std::vector<ObjectRef> levellocks;
    std::vector<ObjectRef> levelpurchasebtns;
    std::vector<Ref<Text>> levelscleared;
    int clearedLevels = 0;
    ObjectRef SLpanel;
    ObjectRef hightxt;
    ObjectRef lowtxt;
    ObjectRef settingsPanel;
    int u = 0;
    Ref<Text> signInButtonText;
    Ref<Text> authStatus;
    ObjectRef SignInButton;
    ObjectRef MOREGAMESPANEL;
    ObjectRef MusicOnBtn;
    ObjectRef MusicOffBtn;
    int RemoteLevelUnlock = 1;
    int RemotePumpGunUnlock = 0;
    int RemoteShotGunlUnlock = 0;
    ObjectRef Pic1;
    ObjectRef Pic2;
    ObjectRef Pic3;

    // The user name the game-services sign-in reported last (shown by SignInCallback).
    std::string signed_in_user;
    // The coin panel's two lines: what the player tried to buy and its price, and how many
    // coins are missing (both empty when the panel is opened from the coin bar).
    Ref<Text> coin_panel_price;
    Ref<Text> coin_panel_missing;

    static void bind(ClassBindings& b);
    void awake() override;
    void start() override;
    void update() override;

    // Navigation (panels and camera views).
    void Start_games();
    void car_selection();
    void Mode_game();
    void car(int num);
    void level_selection();
    void wildWest();
    void backfromwildWest();
    void military();
    void backfrommilitary();
    void gameplay();
    void back();
    void quit_panel();
    void quit_no();
    void quit_yes();
    void _GamePlay();
    // The way into the enemy flow (the main panel's "ENEMY MODE" button).
    void enemy_mode();

    // Levels.
    void set_level_name(const std::string& name);
    void set_level_number(int n);
    void levelunlockwithcoins();

    // Guns and coins.
    void nxt();
    void previous();
    void pumppurchaseBTN();
    void riflepurchaseBTN();
    // Buys the gun of that index at its price in the gun table (a gun with no handler of its own).
    void buy_gun(int index);
    void freecoins();
    void coins_purchase();
    void cross();
    void _Daily_reward();

    // Settings, sign-in and links.
    void Settings();
    void Scross();
    void Snxt();
    void Sprv();
    void MusicOn();
    void MusicOff();
    void SignIn();
    void ShowAchievements();
    void SignInCallback(bool success);
    void more();
    void PP();
    void HalvexAd();
    void openurl(const std::string& urlss);
    void CustomAdFunction(const std::string& AdLink);

    // The sign-in button's second half: asks the game services and hands the outcome on.
    void sign_in_with_game_services();

private:
    Routine StartAds();
    Routine ShowFPS();
    Routine Wait();
    Routine Wait1();
    Routine Wait2();

    static void bind_navigation(ClassBindings& b);
    static void bind_shop(ClassBindings& b);
    static void bind_settings(ClassBindings& b);
    int cleared_count() const;
    void show_coins();
    void unlock_level_from_remote();
    void apply_gun_buttons();
    // The gun table's row of that index; null outside it.
    const GunCard* gun_row(int index) const;
    // 1 when the menu's scene setting that the gun names gives it away.
    int remote_unlock(const GunCard& row);
    // Shows the coin panel for something that costs `price` and needs `needed` coins in hand.
    void open_coin_panel(const std::string& what, int price, int needed);
    void report_no_video(const std::string& message);
    void set_camera_flag(const std::string& flag, bool value);
    void apply_music_switch();
};

}  // namespace br
