// The start-up scene (build index 0).
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/ui.hpp"

namespace br {
namespace {

void build_startup(Engine& engine, Scene&) {
    GameObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
}

}  // namespace

BR_REGISTER_SCENE(startup, 0, "startup", build_startup);

}  // namespace br
