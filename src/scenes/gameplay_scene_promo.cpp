// The in-house ad panel that the pause and result panels carry: one of our own promotions, two
// times in three, with a button that opens its page.
#include <fmt/format.h>

#include "ads/ShowCustomAd.hpp"
#include "content/catalogue.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/ui_builder.hpp"

namespace br::gameplay {

void add_promo_panel(Engine& e, GameObject& panel, float y) {
    GameObject& holder = ui::group(e, panel, "CustomAd", screen_box(540, y, 760, 250));
    ShowCustomAd& ad = holder.add<ShowCustomAd>();
    GameObject& frame = ui::panel(e, holder, "CustomAdPanel", {0, 0, 760, 250});
    ad.CustomAdPanel = frame.ref();
    const std::vector<Promo>& promos = e.content().promos;
    for (std::size_t i = 0; i < promos.size(); ++i) {
        Button& picture = ui::button(e, frame, fmt::format("Promo{}", i + 1), {0, 0, 730, 220}, "",
                                     promos[i].sprite);
        picture.bind(holder.ref(), "ShowCustomAd", "CustomAdFunction", promos[i].link);
        ad.Ads.push_back(picture.object().ref());
    }
    ui::text(e, frame, "AdTag", {-320, -96, 90, 46}, "AD", 34, {1, 1, 1, 0.8f});
}

}  // namespace br::gameplay
