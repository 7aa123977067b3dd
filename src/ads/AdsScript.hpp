// The one long-lived ad controller: banners, interstitials and the coin video.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class Engine;

class AdsScript : public Behaviour<AdsScript> {
    BR_CLASS_NAME(AdsScript)
public:
    // The live controller; empty until the first one is created, and again once its object is gone.
    static inline Ref<AdsScript> instance;
    static inline bool IsSplashShow = true;
    static inline std::string Large1;
    static inline std::string Small;
    static inline std::string Intert;
    static inline std::string VidraAd;
    static inline std::string Banner;
    static inline std::string Banner2;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() {
        instance = Ref<AdsScript>();
        IsSplashShow = true;
        Large1 = std::string();
        Small = std::string();
        Intert = std::string();
        VidraAd = std::string();
        Banner = std::string();
        Banner2 = std::string();
    }

    std::string Large1Ads;
    std::string SmallAds;
    std::string IntertAds;
    std::string Vidra_Ads;
    std::string Banner_Ad;
    std::string Banner_Ad2;
    std::vector<Ref<Text>> totalCoins;
    Ref<Text> no_internet;

    static void bind(ClassBindings& b);
    void awake() override;

    // Banners: each Show first hides and destroys the primary network's banner.
    static void ShowTopCenterBanner(Engine& e);
    static void ShowBottomCenterBanner(Engine& e);
    static void ShowCenterBanner(Engine& e);
    static void ShowBottomLeftBanner(Engine& e);
    static void ShowBottomRightBanner(Engine& e);
    static void ShowTopLeftNativeAd(Engine& e);
    static void ShowTopRightNativeAd(Engine& e);
    static void ShowCenterNativeAd(Engine& e);
    static void ShowBottomLeftNativeAd(Engine& e);
    static void ShowBottomRightNativeAd(Engine& e);
    static void ShowBothBottomNativeAds(Engine& e);
    static void ShowBothNativeSmallAds(Engine& e);
    static void ShowSmartBanner(Engine& e);
    static void ShowTopLeftBanner(Engine& e);
    static void ShowTopRightBanner(Engine& e);

    // Every Remove hides and destroys the primary network's banner, whatever its name says.
    static void RemoveAllAds(Engine& e);
    static void RemoveBanner(Engine& e);
    static void RemoveTopCenterBanner(Engine& e);
    static void RemoveBottomCenterBanner(Engine& e);
    static void RemoveTopLeftBanner(Engine& e);
    static void RemoveTopRightBanner(Engine& e);
    static void RemoveBottomLeftBanner(Engine& e);
    static void RemoveBottomRightBanner(Engine& e);
    static void RemoveCenterBanner(Engine& e);
    static void RemoveSmartBanner(Engine& e);
    static void RemoveTopLeftNativeAd(Engine& e);
    static void RemoveTopRightNativeAd(Engine& e);
    static void RemoveBottomLeftNativeAd(Engine& e);
    static void RemoveBottomRightNativeAd(Engine& e);
    static void RemoveCenterNativeAd(Engine& e);
    static void RemoveBothBottomNativeAds(Engine& e);
    static void RemoveBothNativeSmallAds(Engine& e);

    // Interstitials: shown only when ready, never waited for.
    static void ShowAdmob(Engine& e);
    static void ShowAdOnLevelCompleteOrPause(Engine& e);
    static void ShowAdOnLevelFail(Engine& e);
    static void ShowStartApp(Engine& e);

    void AdmobInter();
    void AdmobCall();
    void Vidra();
    void VidraCall();
    void freecoins();
    void StartAppCall();

private:
    void CallLoadingBanner();
    void MyLoading();
    Routine Loading();
    void report_no_video(const std::string& message);
};

}  // namespace br
