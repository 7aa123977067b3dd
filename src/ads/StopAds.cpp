// The ad gate scene's controller: the scene stays until GoToGame loads the gameplay scene.
#include "ads/StopAds.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void StopAds::bind(ClassBindings& b) {
    b.field("TouchCanvas", &StopAds::TouchCanvas);
    b.op("GoToGame", &StopAds::GoToGame);
}

void StopAds::start() {
    start_routine("ApplyAdsScripts", ApplyAdsScripts());
}

// The gate only watches its input canvas; nothing here ends the gate.
void StopAds::update() {
    [[maybe_unused]] const bool touch_on = TouchCanvas && TouchCanvas->enabled();
}

void StopAds::GoToGame() {
    engine().load_scene(2);
}

// A short settling pause for the ad services when the gate opens; it changes nothing itself.
Routine StopAds::ApplyAdsScripts() {
    co_await seconds(0.1);
}

BR_REGISTER_CLASS(StopAds);

}  // namespace br
