// The settings panel in the real menu: music for the run, the two labels, sign-in, outbound links.
#include <gtest/gtest.h>

#include "content/links.hpp"
#include "menu/aim_assist_setting.hpp"
#include "menu/look_speed_setting.hpp"
#include "menu_fixture.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {
namespace {

// Presses the settings buttons by the handler they are bound to and checks the visible label as
// well as what reaches the engine, the store, the sign-in service or the device. The music choice
// is followed through a start_game static within one run, while look speed and aim assist are
// followed through the store. Several tests load the menu a second time to show that a choice
// survives; components must then be fetched again, since the load replaces the scene.
TEST_F(MenuTest, MusicSwitchedOffStaysOffForTheRestOfTheRun) {
    load(1);
    press("start_game.Settings");
    EXPECT_TRUE(shown(menu().settingsPanel));
    press("start_game.MusicOff");
    EXPECT_FLOAT_EQ(engine->volume(), 0.0f);
    EXPECT_EQ(start_game::CheckSoundOnKeOff, 0);
    // Silence after the next load then proves that the menu applied the choice, not that the
    // volume was simply left at 0.
    engine->set_volume(1.0f);  // as another scene may have done
    load(1);
    EXPECT_FLOAT_EQ(engine->volume(), 0.0f);
    // The button on show offers the opposite of the current state.
    EXPECT_TRUE(shown(menu().MusicOnBtn));
    EXPECT_FALSE(shown(menu().MusicOffBtn));
    press("start_game.Settings");
    press("start_game.MusicOn");
    EXPECT_FLOAT_EQ(engine->volume(), 1.0f);
    EXPECT_TRUE(shown(menu().MusicOffBtn));
    press("start_game.Scross");
    EXPECT_FALSE(shown(menu().settingsPanel));
}

TEST_F(MenuTest, GraphicsLabelsSwap) {
    load(1);
    press("start_game.Settings");
    // Checking both labels catches a swap that shows the new one without hiding the old.
    EXPECT_TRUE(shown(menu().hightxt) && !shown(menu().lowtxt));
    press("start_game.Sprv");
    EXPECT_TRUE(!shown(menu().hightxt) && shown(menu().lowtxt));
    press("start_game.Snxt");
    EXPECT_TRUE(shown(menu().hightxt) && !shown(menu().lowtxt));
}

TEST_F(MenuTest, LookSpeedStepsInQuartersIsSavedAndShownNextTime) {
    load(1);
    press("start_game.Settings");
    auto* row = engine->find_component<look_speed_setting>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->label), "1x");
    // Two steps of 0.25 take 1 to 1.5.
    press("look_speed_setting.faster");
    press("look_speed_setting.faster");
    EXPECT_EQ(text(row->label), "1.5x");
    EXPECT_FLOAT_EQ(prefs->get_float(keys::look_speed), 1.5f);
    // Four steps reach 0.5; the last two must change nothing, where unchecked steps would end at
    // 0.
    for (int i = 0; i < 6; ++i) press("look_speed_setting.slower");
    EXPECT_EQ(text(row->label), "0.5x") << "held at the slow end";
    // Moves off the limit to 0.75, a value that is neither the default nor an end, so the reload
    // below can only get it from the store.
    press("look_speed_setting.faster");
    load(1);
    press("start_game.Settings");
    // The earlier pointer belongs to the scene that was just replaced.
    row = engine->find_component<look_speed_setting>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->label), "0.75x");
}

TEST_F(MenuTest, AimAssistIsOnUntilSwitchedOffAndStaysAsSaved) {
    load(1);
    press("start_game.Settings");
    auto* row = engine->find_component<aim_assist_setting>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->label), "ON");
    // The ON label comes from the missing key being taken as on, not from a default written at
    // load.
    EXPECT_FALSE(prefs->has(keys::aim_assist)) << "looking writes nothing";
    press("aim_assist_setting.toggle");
    EXPECT_EQ(text(row->label), "OFF");
    EXPECT_EQ(prefs->get_int(keys::aim_assist), 0);
    load(1);
    press("start_game.Settings");
    row = engine->find_component<aim_assist_setting>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->label), "OFF");
    press("aim_assist_setting.toggle");
    EXPECT_EQ(text(row->label), "ON");
    // Switching back on stores 1 instead of removing the key.
    EXPECT_EQ(prefs->get_int(keys::aim_assist), 1);
}

TEST_F(MenuTest, SignInShowsTheOutcomeAndThePlayersPicture) {
    // The picture is chosen in advance, yet none may show until a sign-in succeeds.
    prefs->set_int(keys::Pic2, 1);
    load(1);
    start_game& m = menu();
    EXPECT_FALSE(shown(m.Pic1) || shown(m.Pic2) || shown(m.Pic3));
    press("start_game.Settings");
    // Fixes the outcome of the coming request, so it must be set before the press.
    signin.set_next(false, "");
    press("start_game.SignIn");
    EXPECT_EQ(text(m.signInButtonText), "Sign in");
    EXPECT_EQ(text(m.authStatus), "Sign in Error");
    EXPECT_FALSE(shown(m.Pic1) || shown(m.Pic2) || shown(m.Pic3));
    // After a failure the button stays, which the second attempt below depends on.
    EXPECT_TRUE(shown(m.SignInButton));
    signin.set_next(true, "Dusty Pete");
    press("start_game.SignIn");
    EXPECT_EQ(signin.requests(), 2);
    EXPECT_EQ(text(m.signInButtonText), "Sign out");
    EXPECT_EQ(text(m.authStatus), "Dusty Pete");
    EXPECT_FALSE(shown(m.SignInButton));
    EXPECT_TRUE(shown(m.Pic2));
    EXPECT_FALSE(shown(m.Pic1) || shown(m.Pic3));
}

TEST_F(MenuTest, SignInAndAchievementsHandlersThemselvesDoNothing) {
    load(1);
    start_game& m = menu();
    // Called directly, not through the button. The press in the test above did reach the service,
    // so that request comes from something else the button sets off.
    m.SignIn();
    m.ShowAchievements();
    EXPECT_EQ(signin.requests(), 0);
    EXPECT_EQ(text(m.authStatus), "");
}

TEST_F(MenuTest, LinksOpenTheirPages) {
    load(1);
    press("start_game.Settings");
    press("start_game.PP");
    press("SettingLoginPic.rateUsyes");
    press("start_game.Scross");
    press("start_game.more");
    press("start_game.HalvexAd");
    press("start_game.CustomAdFunction");
    press("start_game.openurl");
    // The expected pages come from the same settings the menu is built with, so changing a link
    // needs no change here.
    const std::string policy = link_setting(*engine, "privacy_policy");
    const std::string store = link_setting(*engine, "store_page");
    const std::string other = link_setting(*engine, "other_game");
    // Guards against missing settings: empty strings on both sides could otherwise compare equal.
    ASSERT_FALSE(policy.empty() || store.empty() || other.empty());
    // In order of the presses: PP, rateUsyes, HalvexAd, CustomAdFunction and openurl. Scross and
    // more add no page.
    const std::vector<std::string> want{policy, store, other, other, store};
    EXPECT_EQ(device.urls(), want);
}

}  // namespace
}  // namespace br::test
