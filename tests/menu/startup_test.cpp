// The start-up scene: splash, privacy panel on the first start only, and the profile picture draw.
#include <gtest/gtest.h>

#include "menu/Loading.hpp"
#include "menu/SettingLoginPic.hpp"
#include "menu_fixture.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {
namespace {

class StartupTest : public MenuTest {
protected:
    Loading& loading() { return live<Loading>(); }
    // Runs frames until `seconds` of game time have passed since the scene loaded.
    void until(double seconds) {
        while (engine->time() < seconds - 1e-6) frames(1);
    }
    int picture_keys() {
        return prefs->get_int(keys::Pic1) + prefs->get_int(keys::Pic2) + prefs->get_int(keys::Pic3);
    }
};

TEST_F(StartupTest, FirstStartShowsSplashThenABlankSecondThenThePrivacyPanel) {
    load(0);
    EXPECT_TRUE(shown(loading().SplashPanel));
    EXPECT_FALSE(shown(loading().PrivacyPanel));
    until(2.95);
    EXPECT_TRUE(shown(loading().SplashPanel));
    until(3.05);
    EXPECT_FALSE(shown(loading().SplashPanel));
    EXPECT_FALSE(shown(loading().PrivacyPanel));
    EXPECT_FALSE(prefs->has(keys::Privacy));
    until(4.05);
    EXPECT_TRUE(shown(loading().PrivacyPanel));
    EXPECT_EQ(prefs->get_int(keys::Privacy), 1);  // marked as soon as it is shown
    frames(120);
    EXPECT_EQ(engine->scene()->index(), 0);  // it waits for the player
    press("Loading.PP");
    EXPECT_EQ(device.urls().size(), 1u);
    press("Loading.LoadGame");
    frames(1);
    EXPECT_EQ(engine->scene()->index(), 1);
}

TEST_F(StartupTest, LaterStartsGoStraightOnToTheMenu) {
    prefs->set_int(keys::Privacy, 1);
    load(0);
    until(3.95);
    EXPECT_EQ(engine->scene()->index(), 0);
    until(4.05);
    EXPECT_EQ(engine->scene()->index(), 1);
    EXPECT_TRUE(device.urls().empty());
}

TEST_F(StartupTest, OnePictureIsDrawnPerInstallAndKept) {
    for (int draw : {0, 1, 2}) {
        SCOPED_TRACE(draw);
        for (const char* key : {keys::Pic1, keys::Pic2, keys::Pic3}) prefs->remove(key);
        device.queue_random(draw);
        load(0);
        const char* wanted[] = {keys::Pic1, keys::Pic2, keys::Pic3};
        EXPECT_EQ(prefs->get_int(wanted[draw]), 1);
        EXPECT_EQ(picture_keys(), 1);
        device.queue_random((draw + 1) % 3);  // a later start draws nothing new
        load(0);
        EXPECT_EQ(prefs->get_int(wanted[draw]), 1);
        EXPECT_EQ(picture_keys(), 1);
        device.random_range(0, 3);  // the draw the later start did not take
    }
}

TEST_F(StartupTest, AdControllerOfTheStartUpSceneOutlivesTheMenusCopy) {
    load(0);
    ASSERT_TRUE(AdsScript::instance);
    GameObject* first = &AdsScript::instance->object();
    load(1, 2);
    ASSERT_TRUE(AdsScript::instance);
    EXPECT_EQ(&AdsScript::instance->object(), first);
    int live_controllers = 0;
    for (GameObject* o : engine->all_objects())
        if (o->get<AdsScript>()) ++live_controllers;
    EXPECT_EQ(live_controllers, 1);
}

}  // namespace
}  // namespace br::test
