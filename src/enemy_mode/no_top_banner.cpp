// Takes the top banner away when its scene is loaded.
#include "enemy_mode/no_top_banner.hpp"

#include "ads/AdsScript.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void no_top_banner::awake() {
    AdsScript::RemoveTopCenterBanner(engine());
}

BR_REGISTER_CLASS(no_top_banner);

}  // namespace br
