// The menu scene (build index 1).
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/ui.hpp"

namespace br {
namespace {

void build_menu(Engine& engine, Scene&) {
    GameObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
}

}  // namespace

BR_REGISTER_SCENE(menu, 1, "MainMenu", build_menu);

}  // namespace br
