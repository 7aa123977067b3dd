// Outside ad services: the ad mediation service and the video-ads service, with simulated versions.
#pragma once

#include <string>
#include <vector>

namespace br {

// Which ad network a request names: the primary banner network, the service's configured default,
// or the mediation service's entry for the video network.
enum class AdNetwork { Primary, Default, Video };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
struct BannerSize {
    enum class Kind { Standard, Smart, Custom } kind = Kind::Standard;
    int width = 0, height = 0;
    static BannerSize standard() { return {}; }
    static BannerSize smart() { return {Kind::Smart, 0, 0}; }
    static BannerSize custom(int w, int h) { return {Kind::Custom, w, h}; }
};

class AdMediation {
public:
    virtual ~AdMediation() = default;
    virtual bool initialized() const = 0;
    virtual void initialize() = 0;
    virtual void load_interstitial(AdNetwork network) = 0;
    virtual void load_rewarded(AdNetwork network) = 0;
    // Placement is always the service's default placement, so it is not a parameter.
    virtual void hide_banner(AdNetwork network) = 0;
    virtual void destroy_banner(AdNetwork network) = 0;
    virtual void show_banner(AdNetwork network, BannerPosition position, BannerSize size) = 0;
    virtual bool interstitial_ready(AdNetwork network) const = 0;
    virtual void show_interstitial(AdNetwork network) = 0;
};

class VideoAds {
public:
    virtual ~VideoAds() = default;
    virtual bool ready() const = 0;
    virtual void show() = 0;
};

const char* to_string(AdNetwork network);
const char* to_string(BannerPosition position);
std::string to_string(BannerSize size);

// Simulated ad services: readiness is settable, every request is recorded in the runner's words
// ("show-banner primary top standard"), and the banners and interstitial on screen are tracked so
// the window can draw them as clearly marked test ads.
class SimulatedAds : public AdMediation, public VideoAds {
public:
    bool initialized() const override { return initialized_; }
    void initialize() override;
    void load_interstitial(AdNetwork network) override;
    void load_rewarded(AdNetwork network) override;
    void hide_banner(AdNetwork network) override;
    void destroy_banner(AdNetwork network) override;
    void show_banner(AdNetwork network, BannerPosition position, BannerSize size) override;
    bool interstitial_ready(AdNetwork network) const override;
    void show_interstitial(AdNetwork network) override;
    // VideoAds
    bool ready() const override { return video_ready_; }
    void show() override;

    void set_interstitial_ready(AdNetwork network, bool ready);
    void set_video_ready(bool ready) { video_ready_ = ready; }
    const std::vector<std::string>& requests() const { return requests_; }

    struct Banner {
        AdNetwork network;
        BannerPosition position;
        BannerSize size;
        bool hidden = false;
    };
    const std::vector<Banner>& banners() const { return banners_; }
    // A full-screen ad is up until the player closes it (the headless runner never shows one).
    bool fullscreen_showing() const { return fullscreen_; }
    void close_fullscreen() { fullscreen_ = false; }

private:
    bool initialized_ = false;
    bool default_ready_ = true, primary_ready_ = true, video_network_ready_ = true;
    bool video_ready_ = true;
    bool fullscreen_ = false;
    std::vector<std::string> requests_;
    std::vector<Banner> banners_;
};

}  // namespace br
