// The gameplay scene (build index 2).
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/ui.hpp"

namespace br {
namespace {

void build_gameplay(Engine& engine, Scene&) {
    GameObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
}

}  // namespace

BR_REGISTER_SCENE(gameplay, 2, "main_scene", build_gameplay);

}  // namespace br
