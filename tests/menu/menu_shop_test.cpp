// Guns and coins in the real menu: browsing, buying, the gun-button rule and the coin video.
#include <gtest/gtest.h>

#include "menu_fixture.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {
namespace {

// Covers the gun panel and the ways to gain or spend coins. The gun being browsed is the static
// start_game::ws, from 0 to 3, which tests either step through with the buttons or set directly;
// ownership is kept in the store under one key per gun. The menu works out which bottom button to
// show from these and the remote settings as frames run, so a test changes the inputs, runs a
// frame and then reads the buttons. Balances are checked both in the store and on the label.
class ShopTest : public MenuTest {
protected:
    // Which of the gun panel's three bottom buttons show: "pump", "rifle", "levels" (space-joined).
    std::string bottom_buttons() {
        start_game& m = menu();
        std::string out;
        if (shown(m.pumppurchasebtn)) out += "pump ";
        if (shown(m.riflepurchasebtn)) out += "rifle ";
        if (shown(m.tolevelsbtn)) out += "levels ";
        // Drops the trailing space so that a single button reads exactly "pump"; several at once
        // stay visible as a longer string and fail the comparison.
        if (!out.empty()) out.pop_back();
        return out;
    }
};

TEST_F(ShopTest, BrowsingStopsAtBothEnds) {
    load(1);
    press("start_game.level_selection");
    start_game& m = menu();
    // Already at the first gun, so this must not go below 0.
    press("start_game.previous");
    EXPECT_EQ(start_game::ws, 0);
    // Three steps reach the last gun from 0; the fourth must be held at 3.
    for (int i = 0; i < 4; ++i) press("start_game.nxt");
    EXPECT_EQ(start_game::ws, 3);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(shown(m.gun[k]), k == 3) << k;
        EXPECT_EQ(shown(m.gunspecs[k]), k == 3) << k;
    }
    press("start_game.previous");
    EXPECT_EQ(start_game::ws, 2);
    EXPECT_TRUE(shown(m.gun[2]) && !shown(m.gun[3]));
}

TEST_F(ShopTest, GunsCostExactlyTheirPrice) {
    struct Case {
        const char* op;
        const char* key;
        int balance;
        bool bought;
    };
    // A balance equal to the price is enough, unlike the level unlock, which needs more than its
    // price. One coin less buys nothing.
    const Case cases[] = {{"start_game.pumppurchaseBTN", keys::pchk, 600, true},
                          {"start_game.pumppurchaseBTN", keys::pchk, 599, false},
                          {"start_game.riflepurchaseBTN", keys::rchk, 1000, true},
                          {"start_game.riflepurchaseBTN", keys::rchk, 999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.op << " with " << c.balance);
        reset_run_statics();
        // The store lasts through all passes, and a gun bought in an earlier one would have no buy
        // button left to press.
        prefs->remove(keys::pchk);
        prefs->remove(keys::rchk);
        prefs->set_int(keys::Tcoins, c.balance);
        load(1);
        press("start_game.level_selection");
        // Goes straight to the gun under test: 2 for the pump gun, 3 for the rifle.
        start_game::ws = c.key == keys::pchk ? 2 : 3;
        frames(1);  // the buy button for the unbought gun comes up
        press(c.op);
        EXPECT_EQ(prefs->get_int(c.key), c.bought ? 1 : 0);
        EXPECT_EQ(prefs->get_int(keys::Tcoins), c.bought ? 0 : c.balance);
        // A refused purchase leaves the ownership key and the balance alone and opens the coin
        // panel instead.
        EXPECT_EQ(shown(menu().purchasingPanel), !c.bought);
        frames(1);
        EXPECT_EQ(text(menu().totalCoins[0]), std::to_string(c.bought ? 0 : c.balance));
        // After a refusal the same buy button must still be there; after a purchase the way on to
        // the levels takes its place.
        EXPECT_EQ(bottom_buttons(), c.bought ? "levels" : (start_game::ws == 2 ? "pump" : "rifle"));
    }
}

TEST_F(ShopTest, GunButtonRuleOffersToBuyOnlyAnUnownedGun) {
    struct Case {
        int ws, pchk, rchk, remote_pump, remote_rifle;
        const char* buttons;
    };
    // The order of the rows matters, as all of them run against one loaded menu. The row with
    // "pchk" 2 expects "rifle" only because the row before it left that button showing.
    const Case cases[] = {
        {0, 0, 0, 0, 0, "levels"},
        {1, 0, 0, 0, 0, "levels"},
        {2, 0, 0, 0, 0, "pump"},
        {2, 1, 0, 0, 0, "levels"},
        {3, 0, 0, 0, 0, "rifle"},
        {2, 2, 0, 0, 0, "rifle"},  // no block speaks for an odd "pchk": what was shown stays
        {3, 0, 1, 0, 0, "levels"},
        {2, 0, 0, 1, 0, "levels"},
        {3, 0, 0, 1, 0, "rifle"},  // the rifle block still wins
        {2, 0, 0, 0, 1, "levels"},
        {3, 0, 0, 0, 1, "levels"},  // the rifle setting opens every gun
    };
    load(1);
    press("start_game.level_selection");
    start_game& m = menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "ws " << c.ws << " pchk " << c.pchk << " rchk " << c.rchk << " remote "
                     << c.remote_pump << c.remote_rifle);
        start_game::ws = c.ws;
        prefs->set_int(keys::pchk, c.pchk);
        prefs->set_int(keys::rchk, c.rchk);
        m.RemotePumpGunUnlock = c.remote_pump;
        m.RemoteShotGunlUnlock = c.remote_rifle;
        // The rule is applied during a frame, so the buttons would still show the previous row's
        // result without it.
        frames(1);
        EXPECT_EQ(bottom_buttons(), c.buttons);
    }
}

TEST_F(ShopTest, CoinVideoPaysAtOnceOrSaysWhyNot) {
    load(1);
    start_game& m = menu();
    // The recorder sits on the message's own object and writes to the journal whenever that object
    // is switched off or on.
    Recorder& line = m.no_internet->object().add<Recorder>();
    line.who = "line";
    struct Case {
        bool network, video;
        const char* message;
        int balance;
    };
    // The missing-video row appears twice to show that the same message restarts even though its
    // text does not change.
    const Case cases[] = {{false, true, "NO  INTERNET  CONNECTION", 0},
                          {true, false, "! Video is not Available", 0},
                          {true, false, "! Video is not Available", 0},
                          {true, true, "", 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        device.set_network(c.network);
        ads.set_video_ready(c.video);
        // Leaves only the events of this press to compare.
        journal().clear();
        press("start_game.freecoins");
        EXPECT_EQ(text(m.no_internet), c.message);
        EXPECT_EQ(prefs->get_int(keys::Tcoins), c.balance);
        // Every failure restarts the message line, also when it repeats.
        const std::vector<std::string> restart{"line:disable", "line:enable"};
        // A failure must give exactly one disable followed by one enable; the paid case must not
        // give that pair. A balance of 0 marks the failures, since only the last row pays.
        EXPECT_EQ(journal() == restart, c.balance == 0);
    }
    EXPECT_EQ(text(m.totalCoins[0]), "150");
    EXPECT_EQ(ads.requests().back(), "show-video");
}

TEST_F(ShopTest, CoinPanelOpensAndTheCrossClosesItAndMoreGames) {
    load(1);
    start_game& m = menu();
    press("start_game.coins_purchase");
    EXPECT_TRUE(shown(m.purchasingPanel));
    EXPECT_EQ(m.u, 1);
    press("start_game.more");
    EXPECT_TRUE(shown(m.MOREGAMESPANEL));
    // Called directly instead of through a button; a single call has to leave both panels hidden.
    m.cross();
    EXPECT_FALSE(shown(m.purchasingPanel));
    EXPECT_FALSE(shown(m.MOREGAMESPANEL));
}

}  // namespace
}  // namespace br::test
