// The ad controller: banner family, interstitials, the coin video, and its creation steps.
#include <gmock/gmock.h>

#include "../level/scene_fixture.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// SceneTest supplies the engine, prefs, device and ads used below. Each ad call leaves one line of
// text in ad_requests(), so these tests compare what was asked for, and in which order, with plain
// strings.
class AdsTest : public SceneTest {
protected:
    // Runs a static operation by its scene name, as `call AdsScript.NAME` does.
    void call_static(const std::string& name) {
        // The lookup gives null for an unknown name, and the assertion then leaves call_static
        // before op is used. It ends only this helper: the calling test is marked failed but runs
        // on.
        const Operation* op = bindings_of<AdsScript>().find_static_op(name);
        ASSERT_NE(op, nullptr) << name;
        op->run(nullptr, *engine, "");
    }
    // Gives only the requests this one call added, so a test can go through many operations
    // without clearing the log. It counts on the log growing at its end and never being cut during
    // the call.
    std::vector<std::string> requests_of(const std::string& name) {
        const std::size_t before = ad_requests().size();
        call_static(name);
        // The iterators are taken after the call because a growing list may move its contents; the
        // saved count stays valid as an index.
        return {ad_requests().begin() + before, ad_requests().end()};
    }
    // Puts a controller in a fresh scene. The pointer is set inside the callback, so load() has to
    // run it before it returns, and the reference lasts only as long as the engine keeps the
    // object.
    AdsScript& add_controller(const std::string& texts) {
        AdsScript* made = nullptr;
        load([&](Engine& e) {
            GameObject& o = e.create("Ads");
            AdsScript& a = o.add<AdsScript>();
            // One text goes into all six fields, so a test can look at any static copied from them
            // and tell by the value which controller wrote it last.
            for (std::string* s : {&a.Large1Ads, &a.SmallAds, &a.IntertAds, &a.Vidra_Ads,
                                   &a.Banner_Ad, &a.Banner_Ad2})
                *s = texts;
            // freecoins() writes the new balance and its failure message into these two labels, so
            // both must exist before a test calls it.
            a.totalCoins.push_back(&e.create("coins").add<Text>());
            a.no_internet = &e.create("no_internet").add<Text>();
            made = &a;
        });
        return *made;
    }
};

TEST_F(AdsTest, EveryShowReplacesThePrimaryBannerWithItsOwn) {
    // Each row lists only the shows that follow the common hide and destroy. The two "Both"
    // operations clear once and then show right before left, so their second banner does not
    // remove the first.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"ShowTopCenterBanner", {"show-banner primary top standard"}},
        {"ShowBottomCenterBanner", {"show-banner primary bottom standard"}},
        {"ShowCenterBanner", {"show-banner primary top 500x240"}},
        {"ShowBottomLeftBanner", {"show-banner primary bottom-left 280x250"}},
        {"ShowBottomRightBanner", {"show-banner primary bottom-right 280x250"}},
        {"ShowTopLeftNativeAd", {"show-banner primary top-left standard"}},
        {"ShowTopRightNativeAd", {"show-banner primary top-right standard"}},
        {"ShowCenterNativeAd", {"show-banner primary top 500x240"}},
        {"ShowBottomLeftNativeAd", {"show-banner primary bottom-left 280x250"}},
        {"ShowBottomRightNativeAd", {"show-banner primary bottom-right 280x250"}},
        {"ShowBothBottomNativeAds",
         {"show-banner primary bottom-right 280x250", "show-banner primary bottom-left 280x250"}},
        {"ShowBothNativeSmallAds",
         {"show-banner primary top-right 280x80", "show-banner primary top-left 280x80"}},
        {"ShowSmartBanner", {"show-banner default top smart"}},
        {"ShowTopLeftBanner", {"show-banner default top-left standard"}},
        {"ShowTopRightBanner", {"show-banner default top-left standard"}},  // top-left, as ever
    };
    // The match is exact in order and length, so an extra request fails too. The first row shows
    // that hide and destroy are asked for even when no earlier show was made here.
    for (const auto& [name, shows] : cases) {
        std::vector<std::string> expected{"hide-banner primary", "destroy-banner primary"};
        expected.insert(expected.end(), shows.begin(), shows.end());
        EXPECT_THAT(requests_of(name), ElementsAreArray(expected)) << name;
    }
}

TEST_F(AdsTest, EveryRemoveTakesThePrimaryBannerAwayWhateverItsName) {
    for (const char* name :
         {"RemoveAllAds", "RemoveBanner", "RemoveTopCenterBanner", "RemoveBottomCenterBanner",
          "RemoveTopLeftBanner", "RemoveTopRightBanner", "RemoveBottomLeftBanner",
          "RemoveBottomRightBanner", "RemoveCenterBanner", "RemoveSmartBanner",
          "RemoveTopLeftNativeAd", "RemoveTopRightNativeAd", "RemoveBottomLeftNativeAd",
          "RemoveBottomRightNativeAd", "RemoveCenterNativeAd", "RemoveBothBottomNativeAds",
          "RemoveBothNativeSmallAds"}) {
        // A banner is put up anew for each name, so the empty list checked below is the work of
        // that remove and not left over from the one before.
        AdsScript::ShowTopCenterBanner(*engine);
        EXPECT_THAT(requests_of(name), ElementsAre("hide-banner primary", "destroy-banner primary"))
            << name;
        EXPECT_TRUE(ads.banners().empty()) << name;
    }
}

TEST_F(AdsTest, TwoShowsInARowLeaveOnlyTheSecondBanner) {
    AdsScript::ShowTopCenterBanner(*engine);
    AdsScript::ShowBottomCenterBanner(*engine);
    // This has to be a fatal check, since the next line reads element 0.
    ASSERT_EQ(ads.banners().size(), 1u);
    EXPECT_EQ(ads.banners()[0].position, BannerPosition::Bottom);
}

TEST_F(AdsTest, InterstitialsShowOnlyWhatIsReady) {
    // The three flags are set independently to show which of them an operation looks at.
    // ShowAdOnLevelFail takes the default network first and the video network second; with only
    // the video service ready it asks for nothing.
    struct Case {
        bool default_ready, video_network_ready, video_ready;
        const char* op;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, true, "ShowAdmob", {"show-interstitial default"}},
        {false, true, true, "ShowAdmob", {}},
        {true, true, true, "ShowAdOnLevelFail", {"show-interstitial default"}},
        {false, true, true, "ShowAdOnLevelFail", {"show-interstitial video"}},
        {false, false, true, "ShowAdOnLevelFail", {}},
        {false, true, true, "ShowAdOnLevelCompleteOrPause", {"show-interstitial video"}},
        {true, true, true, "ShowStartApp", {}},
    };
    for (const Case& c : cases) {
        // All three flags are written for each row, so no readiness carries over from the previous
        // one.
        ads.set_interstitial_ready(AdNetwork::Default, c.default_ready);
        ads.set_interstitial_ready(AdNetwork::Video, c.video_network_ready);
        ads.set_video_ready(c.video_ready);
        EXPECT_THAT(requests_of(c.op), ElementsAreArray(c.expected))
            << c.op << " " << c.default_ready;
    }
}

TEST_F(AdsTest, VidraPrefersTheVideoServiceThenTheVideoNetwork) {
    AdsScript& a = add_controller("x");
    const std::tuple<bool, bool, std::vector<std::string>> cases[] = {
        {true, true, {"show-video"}},
        {false, true, {"show-interstitial video"}},
        {false, false, {}}};
    // Vidra() is called on the controller itself, not by its scene name, so the new requests are
    // cut from the log here by the same before-and-after count as in requests_of.
    for (const auto& [video, network, expected] : cases) {
        ads.set_video_ready(video);
        ads.set_interstitial_ready(AdNetwork::Video, network);
        const std::size_t before = ad_requests().size();
        a.Vidra();
        EXPECT_THAT(std::vector<std::string>(ad_requests().begin() + before, ad_requests().end()),
                    ElementsAreArray(expected));
    }
}

TEST_F(AdsTest, FreeCoinsPayOneHundredFiftyAsSoonAsTheVideoIsAskedFor) {
    AdsScript& a = add_controller("x");
    prefs->set_int(keys::Tcoins, 40);
    // Readiness is left as the fixture has it, and the request expected next shows that the video
    // network starts out ready.
    a.freecoins();
    EXPECT_EQ(ad_requests().back(), "show-interstitial video");
    // The ad is still on screen when the balance is read, so the payment (40 + 150 = 190) does not
    // wait for the video to end.
    EXPECT_TRUE(ads.fullscreen_showing());
    EXPECT_EQ(prefs->get_int(keys::Tcoins), 190);
    EXPECT_EQ(a.totalCoins[0]->text, "190");
    EXPECT_EQ(a.no_internet->text, "");
}

TEST_F(AdsTest, FreeCoinsReportWhyNothingWasPaid) {
    AdsScript& a = add_controller("x");
    prefs->set_int(keys::Tcoins, 40);
    device.set_network(false);
    a.freecoins();
    EXPECT_EQ(a.no_internet->text, "NO  INTERNET  CONNECTION");
    // With the network back, the only obstacle left is the video network, so the second message
    // must replace the first.
    device.set_network(true);
    ads.set_interstitial_ready(AdNetwork::Video, false);
    a.freecoins();
    EXPECT_EQ(a.no_internet->text, "! Video is not Available");
    EXPECT_TRUE(a.no_internet->object().shown());
    // Read once after both failed calls: the balance is still the 40 set at the start, so neither
    // of them paid.
    EXPECT_EQ(prefs->get_int(keys::Tcoins), 40);
}

TEST_F(AdsTest, CreationStepsOfTheFirstController) {
    // Starts from a nearly stopped clock, so that the 1.0 checked below can only come from the
    // controller's creation steps.
    engine->set_time_scale(0.0001f);
    AdsScript& a = add_controller("first");
    EXPECT_EQ(AdsScript::Large1, "first");
    EXPECT_EQ(AdsScript::Banner2, "first");
    EXPECT_FLOAT_EQ(engine->time_scale(), 1.0f);
    EXPECT_THAT(ad_requests(),
                ElementsAre("hide-banner primary", "destroy-banner primary",
                            "load-interstitial default", "load-rewarded default", "initialize"));
    EXPECT_EQ(AdsScript::instance.get(), &a);
    EXPECT_EQ(prefs->get_int(keys::Ac), 0);
    // A missing key could also read as 0; this shows that the zero was really stored.
    EXPECT_TRUE(prefs->has(keys::Ac));
    EXPECT_FALSE(engine->log().enabled());
    // Loading a different scene and running a frame must leave the same controller in place, so it
    // outlives the scene that made it.
    load([](Engine& e) { e.create("another scene"); });
    frames(1);
    EXPECT_EQ(AdsScript::instance.get(), &a);
}

TEST_F(AdsTest, ASecondControllerDoesItsStepsAndGoes) {
    AdsScript& first = add_controller("first");
    // A value other than 0 shows whether the second controller writes the key again; the first one
    // stored 0 there.
    prefs->set_int(keys::Ac, 7);
    engine->set_time_scale(0.0001f);
    add_controller("second");
    EXPECT_EQ(AdsScript::Small, "second");
    EXPECT_FLOAT_EQ(engine->time_scale(), 1.0f);
    // The live controllers are counted after a frame, so that a removal carried out during the
    // frame has happened.
    frames(1);
    int live = 0;
    for (GameObject* o : engine->all_objects()) live += o->get<AdsScript>() ? 1 : 0;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(AdsScript::instance.get(), &first);
    EXPECT_EQ(prefs->get_int(keys::Ac), 7);
    // This splits the steps in two: texts, time scale and ad loading are repeated by the second
    // controller, while initialize and the stored Ac value belong to the first alone.
    EXPECT_EQ(std::count(ad_requests().begin(), ad_requests().end(), "initialize"), 1);
    EXPECT_EQ(std::count(ad_requests().begin(), ad_requests().end(), "load-rewarded default"), 2);
}

}  // namespace
}  // namespace br::test
