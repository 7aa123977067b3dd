// Window input to engine input, shared by the desktop window and the browser page.
#include "app/window_input.hpp"

#include "platform/ui/ui.hpp"

namespace br {

namespace {

// A live, pressable button bound to `op`, if the scene has one (keyboard shortcuts press it).
Button* button_bound_to(Engine& engine, const std::string& op) {
    for (GameObject* o : engine.all_objects())
        if (Button* b = o->get<Button>(); b && b->pressable())
            for (const Binding& binding : b->bindings)
                if (binding.name() == op) return b;
    return nullptr;
}

}  // namespace

bool WindowInput::apply(const render::InputFrame& in) {
    Engine& e = host_.engine();
    if (in.quit) return false;
    if (in.focus_lost) e.app_pause(true);
    if (in.focus_gained) e.app_pause(false);
    e.set_axis("Mouse X", in.mouse_x);
    e.set_axis("Mouse Y", in.mouse_y);
    for (const render::PointerEvent& p : in.pointer) pointer(p);
    if (in.fire) press(button_bound_to(e, "Gun.shoot"));
    if (in.escape) press(button_bound_to(e, "pause_resume.pause_game"));
    return !e.quit_requested();
}

void WindowInput::pointer(const render::PointerEvent& p) {
    if (host_.ads().fullscreen_showing()) {
        if (p.type == render::PointerEvent::Up) host_.ads().close_fullscreen();
        return;
    }
    if (p.type == render::PointerEvent::Down) pressed_ = view_.button_at(p.ref);
    if (p.type != render::PointerEvent::Up) return;
    Button* released = view_.button_at(p.ref);
    // A drag that starts and ends on the same button aims; only a tap presses it.
    if (released && released == pressed_ && p.tap) press(released);
    pressed_ = nullptr;
}

void WindowInput::press(Button* b) {
    if (!b) return;
    ObjectRef ref(&b->object());
    // Clicks run in the next frame's input phase, like the engine's own input.
    host_.engine().queue_input([ref] {
        if (!ref) return;
        if (Button* live = ref->get<Button>(); live && live->pressable()) live->click();
    });
}

}  // namespace br
