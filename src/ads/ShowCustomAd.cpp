// The in-house ad panel: each time it is shown it draws whether to appear and which picture to
// show.
#include "ads/ShowCustomAd.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/services/device.hpp"
#include "platform/ui/refs.hpp"

namespace br {

void ShowCustomAd::bind(ClassBindings& b) {
    b.field("Ads", &ShowCustomAd::Ads);
    b.field("CustomAdPanel", &ShowCustomAd::CustomAdPanel);
    b.field("CheckAdPanel", &ShowCustomAd::CheckAdPanel);
    b.field("CheckWhichAd", &ShowCustomAd::CheckWhichAd);
    b.op("CustomAdFunction", &ShowCustomAd::CustomAdFunction);
}

// Two showings in three bring the panel up, each picture equally likely; both draws are made
// every time, even when the panel stays hidden.
void ShowCustomAd::on_enable() {
    Device& device = engine().device();
    CheckAdPanel = device.random_range(0, 3);
    // Without pictures (a scene fault) there is nothing to draw from; the panel stays hidden.
    CheckWhichAd = Ads.empty() ? 0 : device.random_range(0, static_cast<int>(Ads.size()));
    for (const ObjectRef& picture : Ads) refs::show(picture, false);
    if ((CheckAdPanel == 1 || CheckAdPanel == 2) && !Ads.empty()) {
        refs::show(CustomAdPanel, true);
        refs::show(refs::entry(Ads, CheckWhichAd), true);
    } else {
        refs::show(CustomAdPanel, false);
    }
}

void ShowCustomAd::CustomAdFunction(const std::string& AdLink) {
    engine().device().open_url(AdLink);
}

BR_REGISTER_CLASS(ShowCustomAd);

}  // namespace br
