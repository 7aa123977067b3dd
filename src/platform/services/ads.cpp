// The simulated ad services.
#include "platform/services/ads.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace br {

// Turns ad requests into lines of text and contacts no network: each request is appended to
// requests_, and those that affect the screen also change banners_ or fullscreen_. The to_string
// overloads supply the words in those lines, so rewording one changes the recorded log. Readiness
// is separate state, set through set_interstitial_ready() and read by interstitial_ready();
// showing an ad neither checks nor clears it.
const char* to_string(AdNetwork network) {
    switch (network) {
        case AdNetwork::Primary:
            return "primary";
        case AdNetwork::Default:
            return "default";
        case AdNetwork::Video:
            return "video";
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can still
    // warn when a new enumerator lacks its case.
    return "?";
}

const char* to_string(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return "top";
        case BannerPosition::Bottom:
            return "bottom";
        case BannerPosition::TopLeft:
            return "top-left";
        case BannerPosition::TopRight:
            return "top-right";
        case BannerPosition::BottomLeft:
            return "bottom-left";
        case BannerPosition::BottomRight:
            return "bottom-right";
    }
    return "?";
}

// Only a custom size prints its numbers: custom(320, 50) gives "320x50".
std::string to_string(BannerSize size) {
    switch (size.kind) {
        case BannerSize::Kind::Standard:
            return "standard";
        case BannerSize::Kind::Smart:
            return "smart";
        case BannerSize::Kind::Custom:
            return fmt::format("{}x{}", size.width, size.height);
    }
    return "?";
}

void SimulatedAds::initialize() {
    initialized_ = true;
    requests_.push_back("initialize");
}

void SimulatedAds::load_interstitial(AdNetwork network) {
    requests_.push_back(fmt::format("load-interstitial {}", to_string(network)));
}

void SimulatedAds::load_rewarded(AdNetwork network) {
    requests_.push_back(fmt::format("load-rewarded {}", to_string(network)));
}

// Marks every banner of the network but keeps the entries, so banners() still lists them; a later
// show_banner() adds a new visible entry and leaves these hidden.
void SimulatedAds::hide_banner(AdNetwork network) {
    requests_.push_back(fmt::format("hide-banner {}", to_string(network)));
    for (auto& b : banners_)
        if (b.network == network) b.hidden = true;
}

void SimulatedAds::destroy_banner(AdNetwork network) {
    requests_.push_back(fmt::format("destroy-banner {}", to_string(network)));
    // remove_if only shifts the kept banners forward in their order; erase then cuts the leftover
    // tail, and does nothing when no banner matched.
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [network](const Banner& b) { return b.network == network; }),
                   banners_.end());
}

void SimulatedAds::show_banner(AdNetwork network, BannerPosition position, BannerSize size) {
    requests_.push_back(fmt::format("show-banner {} {} {}", to_string(network), to_string(position),
                                    to_string(size)));
    banners_.push_back(Banner{network, position, size});
}

bool SimulatedAds::interstitial_ready(AdNetwork network) const {
    switch (network) {
        case AdNetwork::Default:
            return default_ready_;
        case AdNetwork::Primary:
            return primary_ready_;
        case AdNetwork::Video:
            return video_network_ready_;
    }
    return false;
}

void SimulatedAds::show_interstitial(AdNetwork network) {
    requests_.push_back(fmt::format("show-interstitial {}", to_string(network)));
    // The same flag serves show(), and it stays set until close_fullscreen().
    fullscreen_ = true;
}

void SimulatedAds::show() {
    requests_.push_back("show-video");
    fullscreen_ = true;
}

void SimulatedAds::set_interstitial_ready(AdNetwork network, bool ready) {
    switch (network) {
        case AdNetwork::Default:
            default_ready_ = ready;
            break;
        case AdNetwork::Primary:
            primary_ready_ = ready;
            break;
        case AdNetwork::Video:
            video_network_ready_ = ready;
            break;
    }
}

}  // namespace br
