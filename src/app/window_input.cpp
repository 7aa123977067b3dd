// Window input to engine input, shared by the desktop window and the browser page.
#include "app/window_input.hpp"

#include "app/back_action.hpp"
#include "app/input_map.hpp"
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

Button* button_of(const ObjectRef& ref) {
    return ref ? ref->get<Button>() : nullptr;
}

}  // namespace

bool WindowInput::apply(const render::InputFrame& in) {
    Engine& e = host_.engine();
    if (in.quit) return false;
    if (in.focus_lost) e.app_pause(true);
    if (in.focus_gained) e.app_pause(false);
    glm::vec2 drag(0.0f);
    for (const render::PointerEvent& p : in.pointer) drag += pointer(p);
    const glm::vec2 axes = look_axes(aim_.settle(e, in.window, drag), look_scale(e, in.window));
    e.set_axis("Mouse X", axes.x);
    e.set_axis("Mouse Y", axes.y);
    for (const KeyAction& action : key_actions()) {
        if (action.key == Key::Fire && in.fire) press(button_bound_to(e, action.op));
    }
    if (in.escape) back();
    return !e.quit_requested();
}

void WindowInput::back() {
    // A phone's back closes a full-screen ad first, as its close button would.
    if (host_.ads().fullscreen_showing()) {
        host_.ads().close_fullscreen();
        return;
    }
    press(back_button(host_.engine(), view_));
}

void WindowInput::dismiss_quit() {
    press(quit_no_button(host_.engine(), view_));
}

const Button* WindowInput::pressed() const {
    for (const auto& [id, h] : held_)
        if (const Button* b = button_of(h.button)) return b;
    return nullptr;
}

// Returns how far this event drags the view, in window points.
glm::vec2 WindowInput::pointer(const render::PointerEvent& p) {
    if (host_.ads().fullscreen_showing()) {
        if (p.type == render::PointerEvent::Up) host_.ads().close_fullscreen();
        held_.erase(p.id);
        return glm::vec2(0.0f);
    }
    if (p.type == render::PointerEvent::Down) {
        Held h;
        if (Button* b = view_.button_at(p.ref)) {
            h.button = ObjectRef(&b->object());
            h.acted_on_down = acts_on_touch_down(*b);
            if (h.acted_on_down) press(b);
        }
        held_[p.id] = h;
        return glm::vec2(0.0f);
    }
    const auto it = held_.find(p.id);
    if (it == held_.end()) return glm::vec2(0.0f);  // it landed while an ad covered the screen
    const Held h = it->second;
    const bool aims = !h.button;
    if (p.type == render::PointerEvent::Move) return aims ? p.delta : glm::vec2(0.0f);
    held_.erase(it);
    // A touch that landed on a button never aims; it presses on release only as a tap that ends on
    // the same button (so a scroll that starts on a button presses nothing).
    Button* landed = button_of(h.button);
    if (landed && !h.acted_on_down && p.tap && view_.button_at(p.ref) == landed) press(landed);
    return glm::vec2(0.0f);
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
