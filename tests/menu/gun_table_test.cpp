// The gun table drives the shop, the gun panel and the level: a fifth gun added as one row of
// content/menu.json is browsed to, sold at its own price under its own key, and played with its own
// shot sound, with no code changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../support/temp_dir.hpp"
#include "app/host.hpp"
#include "app/script.hpp"
#include "level/Gun.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"

namespace br::test {
namespace {

namespace fs = std::filesystem;

// A copy of the game's content with a fifth gun for sale: the rifle's look under a new tag, model,
// price and key.
std::string content_with_fifth_gun(const TempDir& dir) {
    const std::string content = dir.file("content");
    fs::copy(fs::path(BR_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::ifstream in(content + "/menu.json");
    nlohmann::json menu = nlohmann::json::parse(in);
    nlohmann::json gun = menu["guns"][3];
    gun["title"] = "BUFFALO CANNON";
    gun["tag"] = "cannon";
    gun["model"] = "Cannon";
    gun["clip"] = "shot_pump";
    gun["price"] = 1500;
    gun["owned_key"] = "cchk";
    gun.erase("buy_handler");
    gun.erase("remote_unlock");
    menu["guns"].push_back(gun);
    std::ofstream(content + "/menu.json") << menu.dump(2);
    return content;
}

TEST(GunTable, AFifthGunIsBrowsedSoldAtItsPriceAndPlayed) {
    TempDir dir;
    ::setenv("BR_CONTENT_DIR", content_with_fifth_gun(dir).c_str(), 1);
    ClassRegistry::instance().reset_statics();
    HostOptions options;
    options.temporary_store = true;
    Host host(options);
    ::unsetenv("BR_CONTENT_DIR");
    ScriptRunner runner(host);
    std::istringstream lines(
        "pref set int Privacy 1\npref set int Tcoins 1499\nload 1\nseconds 0.5\n"
        "press DailyRewardsInterface.buttonCloseWindow\npress start_game.level_selection\n"
        "press start_game.nxt\npress start_game.nxt\npress start_game.nxt\npress start_game.nxt\n"
        "press start_game.nxt\nexpect start_game.ws 4\nframes 1\n"
        "expect start_game.tolevelsbtn hidden\nexpect start_game.buy_buttons[4] shown\n"
        "expect start_game.riflepurchasebtn hidden\n"
        // One coin short opens the coin panel and changes nothing; enough buys it.
        "press start_game.buy_gun 4\nexpect pref.cchk <none>\nexpect pref.Tcoins 1499\n"
        "expect start_game.coin_panel_price \"THE BUFFALO CANNON COSTS 1500 COINS\"\n"
        "pref set int Tcoins 1600\npress start_game.buy_gun 4\nframes 1\n"
        "expect pref.cchk 1\nexpect pref.Tcoins 100\nexpect start_game.tolevelsbtn shown\n"
        "expect start_game.buy_buttons[4] hidden\n"
        "pref set string level_name level_1\npref set int level_num 1\nload main_scene\n"
        "frames 2\n");
    std::string line;
    while (std::getline(lines, line)) {
        auto words = split_words(line);
        ASSERT_TRUE(words) << line;
        if (words->empty()) continue;
        ASSERT_EQ(runner.execute(*words), "") << line;
    }
    // The level fires from the fifth model, shown, with its own shot sound.
    const Gun* gun = host.engine().find_component<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->object().name, "Cannon");
    EXPECT_TRUE(gun->object().live());
    ASSERT_TRUE(gun->gun_shot);
    EXPECT_EQ(gun->gun_shot->clip, "shot_pump");
}

}  // namespace
}  // namespace br::test
