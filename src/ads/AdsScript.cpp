// The one long-lived ad controller: banners, interstitials and the coin video.
#include "ads/AdsScript.hpp"

#include <array>
#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/device.hpp"
#include "platform/ui/refs.hpp"
#include "progress/keys.hpp"
#include "progress/saturating.hpp"
#include "servers/prefs/store.hpp"

namespace br {
namespace {

// Every placement is the service's default one. A new banner always replaces the primary
// network's banner, whichever network the new one comes from.
void remove_primary_banner(Engine& e) {
    e.ads().hide_banner(AdNetwork::Primary);
    e.ads().destroy_banner(AdNetwork::Primary);
}

// The old banner goes first, so a call made while a primary banner is up swaps it instead of
// stacking a second one.
void replace_banner(Engine& e, AdNetwork network, BannerPosition position, BannerSize size) {
    remove_primary_banner(e);
    e.ads().show_banner(network, position, size);
}

// When nothing is loaded the call passes silently: it neither waits nor requests a load.
void show_if_ready(Engine& e, AdNetwork network) {
    if (e.ads().interstitial_ready(network)) e.ads().show_interstitial(network);
}

// The default network's interstitial, else the video network's.
void show_result_interstitial(Engine& e) {
    // The video network is asked only when the default one has nothing ready, so one call shows at
    // most one interstitial. If neither is ready, play simply goes on.
    if (e.ads().interstitial_ready(AdNetwork::Default)) {
        e.ads().show_interstitial(AdNetwork::Default);
    } else {
        show_if_ready(e, AdNetwork::Video);
    }
}

// The wide size serves the two centre placements, the square one the bottom corners, and the small
// one the pair at the top corners.
const BannerSize kWide = BannerSize::custom(500, 240);
const BannerSize kSquare = BannerSize::custom(280, 250);
const BannerSize kSmall = BannerSize::custom(280, 80);

}  // namespace

// Like the other static operations, this takes the engine as an argument and so needs no
// controller object to exist.
void AdsScript::ShowTopCenterBanner(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::Top, BannerSize::standard());
}
void AdsScript::ShowBottomCenterBanner(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::Bottom, BannerSize::standard());
}
// The centre banner is requested at the top position, told apart from ShowTopCenterBanner by its
// 500 by 240 size.
void AdsScript::ShowCenterBanner(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::Top, kWide);
}
void AdsScript::ShowBottomLeftBanner(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::BottomLeft, kSquare);
}
void AdsScript::ShowBottomRightBanner(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::BottomRight, kSquare);
}
void AdsScript::ShowTopLeftNativeAd(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::TopLeft, BannerSize::standard());
}
void AdsScript::ShowTopRightNativeAd(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::TopRight, BannerSize::standard());
}
void AdsScript::ShowCenterNativeAd(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::Top, kWide);
}
void AdsScript::ShowBottomLeftNativeAd(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::BottomLeft, kSquare);
}
void AdsScript::ShowBottomRightNativeAd(Engine& e) {
    replace_banner(e, AdNetwork::Primary, BannerPosition::BottomRight, kSquare);
}
void AdsScript::ShowBothBottomNativeAds(Engine& e) {
    // Only the first of the pair goes through replace_banner. The second must use show_banner
    // directly, because another replace would remove the banner just shown.
    replace_banner(e, AdNetwork::Primary, BannerPosition::BottomRight, kSquare);
    e.ads().show_banner(AdNetwork::Primary, BannerPosition::BottomLeft, kSquare);
}
void AdsScript::ShowBothNativeSmallAds(Engine& e) {
    // The same order as in ShowBothBottomNativeAds: clear and show the right one, then add the
    // left one beside it.
    replace_banner(e, AdNetwork::Primary, BannerPosition::TopRight, kSmall);
    e.ads().show_banner(AdNetwork::Primary, BannerPosition::TopLeft, kSmall);
}
// The new banner comes from the default network, while the one cleared beforehand is the primary
// network's.
void AdsScript::ShowSmartBanner(Engine& e) {
    replace_banner(e, AdNetwork::Default, BannerPosition::Top, BannerSize::smart());
}
void AdsScript::ShowTopLeftBanner(Engine& e) {
    replace_banner(e, AdNetwork::Default, BannerPosition::TopLeft, BannerSize::standard());
}
// Placed top-left, like ShowTopLeftBanner: the game has always put this banner there.
void AdsScript::ShowTopRightBanner(Engine& e) {
    replace_banner(e, AdNetwork::Default, BannerPosition::TopLeft, BannerSize::standard());
}

// The Remove operations from here to RemoveBothNativeSmallAds share one effect, on the primary
// network's banner, whatever placement they name. A change to remove_primary_banner therefore
// reaches them all, and awake and replace_banner too.
void AdsScript::RemoveAllAds(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveBanner(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveTopCenterBanner(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveBottomCenterBanner(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveTopLeftBanner(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveTopRightBanner(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveBottomLeftBanner(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveBottomRightBanner(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveCenterBanner(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveSmartBanner(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveTopLeftNativeAd(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveTopRightNativeAd(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveBottomLeftNativeAd(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveBottomRightNativeAd(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveCenterNativeAd(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveBothBottomNativeAds(Engine& e) {
    remove_primary_banner(e);
}
void AdsScript::RemoveBothNativeSmallAds(Engine& e) {
    remove_primary_banner(e);
}

// Asks the default network alone; unlike the two result operations below, it has no fallback to
// the video network.
void AdsScript::ShowAdmob(Engine& e) {
    show_if_ready(e, AdNetwork::Default);
}
// Completing, pausing and failing a level currently lead to the same choice of interstitial; the
// separate entry points let one change without the other.
void AdsScript::ShowAdOnLevelCompleteOrPause(Engine& e) {
    show_result_interstitial(e);
}
void AdsScript::ShowAdOnLevelFail(Engine& e) {
    show_result_interstitial(e);
}
// Does nothing, but stays bound below so that a call by this name still finds an operation.
void AdsScript::ShowStartApp(Engine&) {}

// Pairs each name with the member behind it. The strings are what lookups by name use, so a member
// can be renamed freely in C++ while its string has to stay. Static entries take the address of
// shared state or a function that receives the engine; the others are member pointers and need an
// object.
void AdsScript::bind(ClassBindings& b) {
    b.static_field("instance", &instance);
    b.static_field("IsSplashShow", &IsSplashShow);
    b.static_field("Large1", &Large1);
    b.static_field("Small", &Small);
    b.static_field("Intert", &Intert);
    b.static_field("VidraAd", &VidraAd);
    b.static_field("Banner", &Banner);
    b.static_field("Banner2", &Banner2);
    b.static_op("ShowTopCenterBanner", &AdsScript::ShowTopCenterBanner);
    b.static_op("ShowBottomCenterBanner", &AdsScript::ShowBottomCenterBanner);
    b.static_op("ShowCenterBanner", &AdsScript::ShowCenterBanner);
    b.static_op("ShowBottomLeftBanner", &AdsScript::ShowBottomLeftBanner);
    b.static_op("ShowBottomRightBanner", &AdsScript::ShowBottomRightBanner);
    b.static_op("ShowTopLeftNativeAd", &AdsScript::ShowTopLeftNativeAd);
    b.static_op("ShowTopRightNativeAd", &AdsScript::ShowTopRightNativeAd);
    b.static_op("ShowCenterNativeAd", &AdsScript::ShowCenterNativeAd);
    b.static_op("ShowBottomLeftNativeAd", &AdsScript::ShowBottomLeftNativeAd);
    b.static_op("ShowBottomRightNativeAd", &AdsScript::ShowBottomRightNativeAd);
    b.static_op("ShowBothBottomNativeAds", &AdsScript::ShowBothBottomNativeAds);
    b.static_op("ShowBothNativeSmallAds", &AdsScript::ShowBothNativeSmallAds);
    b.static_op("ShowSmartBanner", &AdsScript::ShowSmartBanner);
    b.static_op("ShowTopLeftBanner", &AdsScript::ShowTopLeftBanner);
    b.static_op("ShowTopRightBanner", &AdsScript::ShowTopRightBanner);
    b.static_op("RemoveAllAds", &AdsScript::RemoveAllAds);
    b.static_op("RemoveBanner", &AdsScript::RemoveBanner);
    b.static_op("RemoveTopCenterBanner", &AdsScript::RemoveTopCenterBanner);
    b.static_op("RemoveBottomCenterBanner", &AdsScript::RemoveBottomCenterBanner);
    b.static_op("RemoveTopLeftBanner", &AdsScript::RemoveTopLeftBanner);
    b.static_op("RemoveTopRightBanner", &AdsScript::RemoveTopRightBanner);
    b.static_op("RemoveBottomLeftBanner", &AdsScript::RemoveBottomLeftBanner);
    b.static_op("RemoveBottomRightBanner", &AdsScript::RemoveBottomRightBanner);
    b.static_op("RemoveCenterBanner", &AdsScript::RemoveCenterBanner);
    b.static_op("RemoveSmartBanner", &AdsScript::RemoveSmartBanner);
    b.static_op("RemoveTopLeftNativeAd", &AdsScript::RemoveTopLeftNativeAd);
    b.static_op("RemoveTopRightNativeAd", &AdsScript::RemoveTopRightNativeAd);
    b.static_op("RemoveBottomLeftNativeAd", &AdsScript::RemoveBottomLeftNativeAd);
    b.static_op("RemoveBottomRightNativeAd", &AdsScript::RemoveBottomRightNativeAd);
    b.static_op("RemoveCenterNativeAd", &AdsScript::RemoveCenterNativeAd);
    b.static_op("RemoveBothBottomNativeAds", &AdsScript::RemoveBothBottomNativeAds);
    b.static_op("RemoveBothNativeSmallAds", &AdsScript::RemoveBothNativeSmallAds);
    b.static_op("ShowAdmob", &AdsScript::ShowAdmob);
    b.static_op("ShowAdOnLevelCompleteOrPause", &AdsScript::ShowAdOnLevelCompleteOrPause);
    b.static_op("ShowAdOnLevelFail", &AdsScript::ShowAdOnLevelFail);
    b.static_op("ShowStartApp", &AdsScript::ShowStartApp);
    // These are the per-object references. awake copies the first six into the statics bound
    // above, under slightly different names: Large1Ads becomes Large1 and Vidra_Ads becomes
    // VidraAd.
    b.field("Large1Ads", &AdsScript::Large1Ads);
    b.field("SmallAds", &AdsScript::SmallAds);
    b.field("IntertAds", &AdsScript::IntertAds);
    b.field("Vidra_Ads", &AdsScript::Vidra_Ads);
    b.field("Banner_Ad", &AdsScript::Banner_Ad);
    b.field("Banner_Ad2", &AdsScript::Banner_Ad2);
    b.field("totalCoins", &AdsScript::totalCoins);
    b.field("no_internet", &AdsScript::no_internet);
    // StartAppCall is bound although it is empty, while CallLoadingBanner, MyLoading and Loading
    // are not bound here and are reachable only from C++.
    b.op("AdmobInter", &AdsScript::AdmobInter);
    b.op("AdmobCall", &AdsScript::AdmobCall);
    b.op("Vidra", &AdsScript::Vidra);
    b.op("VidraCall", &AdsScript::VidraCall);
    b.op("freecoins", &AdsScript::freecoins);
    b.op("StartAppCall", &AdsScript::StartAppCall);
}

// Runs for every copy of the controller, including one that a reloaded scene brings while the
// first still lives. Only the instance check in the middle tells them apart; the steps before and
// after it are done by both.
void AdsScript::awake() {
    Engine& e = engine();
    // The statics are assigned ahead of the instance check, so they hold the references of
    // whichever controller woke last.
    Large1 = Large1Ads;
    Small = SmallAds;
    Intert = IntertAds;
    VidraAd = Vidra_Ads;
    Banner = Banner_Ad;
    Banner2 = Banner_Ad2;
    // The time scale belongs to the engine and outlives a scene, so a value left by a pause is put
    // back to normal speed here.
    e.set_time_scale(1.0f);
    RemoveAllAds(e);
    e.ads().load_interstitial(AdNetwork::Default);
    e.ads().load_rewarded(AdNetwork::Default);
    // The first controller claims the static reference and is kept across scene loads. Both steps
    // belong together: the reference is meant to outlast the scene that created the object.
    if (!instance) {
        instance = Ref<AdsScript>(this);
        e.dont_destroy_on_load(object());
    } else {
        // Only one controller lives; this copy still did its creation steps, and goes at frame end.
        e.destroy(object());
    }
    // Written only when the key is absent, so a value saved in an earlier run is kept.
    if (!e.prefs().has(keys::Ac)) e.prefs().set_int(keys::Ac, 0);
    // The guard matters because a second controller also reaches this line, after the service has
    // already been started.
    if (!e.ads().initialized()) e.ads().initialize();
    // Turns off the log of the whole engine, not just this class, so messages sent after this
    // point are dropped.
    e.log().set_enabled(false);
}

void AdsScript::AdmobInter() {
    ShowAdmob(engine());
}
void AdsScript::AdmobCall() {
    ShowAdmob(engine());
}

// Prefers the dedicated video service and falls back to the video network's interstitial. With
// neither ready, nothing is shown and the player gets no message; freecoins is the path that
// reports it.
void AdsScript::Vidra() {
    Engine& e = engine();
    if (e.video_ads().ready()) {
        e.video_ads().show();
    } else {
        show_if_ready(e, AdNetwork::Video);
    }
}
void AdsScript::VidraCall() {
    Vidra();
}

// Both refusals in freecoins end here. A scene may leave the message line unset, in which case the
// refusal goes unreported.
void AdsScript::report_no_video(const std::string& message) {
    if (!no_internet) return;
    // Hidden and shown again so the message line replays its appearance.
    no_internet->object().set_shown(false);
    no_internet->object().set_shown(true);
    no_internet->text = message;
}

// Checks the connection, then the video, and pays only once both have passed. Each refusal returns
// before the coins are touched, so a failed request leaves the balance as it was.
void AdsScript::freecoins() {
    Engine& e = engine();
    if (!e.device().network_reachable()) {
        report_no_video("NO  INTERNET  CONNECTION");
        return;
    }
    // Clears a message left by an earlier refusal, so it does not stand beside a video that now
    // plays.
    refs::set_text(no_internet, "");
    // Readiness is tested here instead of through show_if_ready, which returns nothing: the reward
    // must depend on whether a video was there to show.
    if (!e.ads().interstitial_ready(AdNetwork::Video)) {
        report_no_video("! Video is not Available");
        return;
    }
    e.ads().show_interstitial(AdNetwork::Video);
    // Paid when the video starts, not when it ends.
    const int total = add_saturating(e.prefs().get_int(keys::Tcoins), 150);
    // The preference holds the balance and the label only mirrors it, so both take the same
    // computed total. A balance of 200 is stored and shown as 350.
    e.prefs().set_int(keys::Tcoins, total);
    // Only the first entry of totalCoins is refreshed.
    refs::set_text(refs::entry(totalCoins, 0), std::to_string(total));
}

void AdsScript::StartAppCall() {}

// What it shows is the default network's interstitial, by way of AdmobInter, and not a banner.
void AdsScript::CallLoadingBanner() {
    AdmobInter();
}

// Goes to the menu at once, without the wait and the interstitial that Loading puts before the
// same scene.
void AdsScript::MyLoading() {
    engine().load_scene("MainMenu");
}

// A coroutine: it hands control back to the engine for two seconds and then carries on from the
// same point. The menu is requested whether or not an interstitial was ready, so a missing ad
// cannot hold the player on this screen.
Routine AdsScript::Loading() {
    co_await seconds(2);
    AdmobInter();
    engine().load_scene("MainMenu");
}

BR_REGISTER_CLASS(AdsScript);

}  // namespace br
