// The in-house ad panel's draws, its links, the promotions in content, and the ad gate.
#include <gmock/gmock.h>

#include "../level/scene_fixture.hpp"
#include "ads/ShowCustomAd.hpp"
#include "ads/StopAds.hpp"
#include "content/links.hpp"

namespace br::test {
namespace {

// Drives the ad controller on a simulated device whose random numbers can be queued, then reads
// back whether the panel and which picture are visible. build() must come first: it loads the
// scene and sets `custom`, which the other helpers dereference. The last two tests check the
// promotion list and the ad gate without the controller.
class CustomAdTest : public SceneTest {
protected:
    // The holder carries the controller; the panel frames `pictures` pictures.
    void build(int pictures) {
        load([this, pictures](Engine& e) {
            GameObject& holder = e.create("holder");
            ShowCustomAd& c = holder.add<ShowCustomAd>();
            c.CustomAdPanel = e.create("CustomAdPanel").ref();
            for (int i = 0; i < pictures; ++i)
                c.Ads.push_back(e.create("promo", c.CustomAdPanel.get()).ref());
            custom = &c;
        });
    }
    // Hides and shows the holder again; each showing draws anew.
    void show_again() {
        custom->object().set_shown(false);
        custom->object().set_shown(true);
    }
    // Gives -1 for no visible picture and -2 for more than one: with pictures 0 and 2 up, `which`
    // goes -1, 0, -2 and stays there.
    int shown_picture() const {
        int which = -1;
        for (std::size_t i = 0; i < custom->Ads.size(); ++i)
            if (custom->Ads[i]->shown()) which = which == -1 ? static_cast<int>(i) : -2;
        return which;
    }
    ShowCustomAd* custom = nullptr;
};

TEST_F(CustomAdTest, PanelShowsTwoTimesInThreeWithTheDrawnPicture) {
    // build() already shows the holder once, and that showing uses up this roll and picture before
    // the loop queues its own pairs.
    device.queue_random(0);
    device.queue_random(0);
    build(3);
    int panels = 0;
    for (int showing = 0; showing < 30; ++showing) {
        // Nine showings pair each roll with each picture. Showing 5 gives roll 2 and picture 1, so
        // the panel is up; showing 6 gives roll 0, so it stays down.
        const int roll = showing % 3, picture = (showing / 3) % 3;
        device.queue_random(roll);
        device.queue_random(picture);
        show_again();
        const bool up = custom->CustomAdPanel->shown();
        panels += up ? 1 : 0;
        EXPECT_EQ(up, roll != 0) << showing;
        EXPECT_EQ(shown_picture(), up ? picture : -1) << showing;
        EXPECT_EQ(custom->CheckWhichAd, picture) << "drawn even when hidden";
    }
    EXPECT_EQ(panels, 20);
}

TEST_F(CustomAdTest, WithOnePictureEveryShownPanelShowsIt) {
    build(1);
    int panels = 0;
    for (int showing = 0; showing < 20; ++showing) {
        show_again();
        // Nothing is queued here, so the number of panels is not fixed; the final count stops
        // twenty skipped showings from passing.
        if (!custom->CustomAdPanel->shown()) continue;
        ++panels;
        EXPECT_EQ(shown_picture(), 0);
    }
    EXPECT_GT(panels, 0);
}

TEST_F(CustomAdTest, APictureButtonOpensItsLink) {
    build(3);
    custom->CustomAdFunction("https://store.brasslantern.example/halvex");
    EXPECT_THAT(device.urls(), ::testing::ElementsAre("https://store.brasslantern.example/halvex"));
}

TEST(Promotions, ThreePicturesWithTheirLinks) {
    const std::vector<Promo> promos = load_promos();
    ASSERT_EQ(promos.size(), 3u);
    for (const Promo& p : promos) {
        EXPECT_FALSE(p.sprite.empty());
        EXPECT_THAT(p.link, ::testing::StartsWith("https://"));
    }
}

TEST_F(SceneTest, AdGateStaysUntilGoToGame) {
    StopAds* gate = nullptr;
    load([&gate](Engine& e) {
        GameObject& o = e.create("gate");
        o.add<Canvas>();
        gate = &o.add<StopAds>();
        gate->TouchCanvas = o.get<Canvas>();
    });
    run_for(30.0, 0.5f);
    EXPECT_EQ(engine->scene()->name(), "test_scene");
    gate->GoToGame();
    frames(1);
    EXPECT_EQ(engine->scene()->index(), 2);
}

}  // namespace
}  // namespace br::test
