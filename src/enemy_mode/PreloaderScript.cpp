// The enemy flow's preloader: a short wait, then the flow's menu.
#include "enemy_mode/PreloaderScript.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void PreloaderScript::start() {
    start_routine("WaitAndGotoMainMenue", WaitAndGotoMainMenue());
}

Routine PreloaderScript::WaitAndGotoMainMenue() {
    co_await seconds(4);
    engine().load_scene("starterMenueScene");
}

BR_REGISTER_CLASS(PreloaderScript);

}  // namespace br
