// The UI toolkit.
#include "platform/ui/ui.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"

namespace br {

// Finds where elements lie by adding centre offsets up the parent chain, and runs a button press
// by looking up each binding's class and operation by name at that moment. A parent without a
// rectangle adds nothing, but the walk goes on past it. click() does not ask pressable() itself,
// so a caller that wants the switch and the canvases respected has to test that first.
void RectXform::world_center(float& cx, float& cy) const {
    cx = x;
    cy = y;
    for (GameObject* p = object().parent(); p; p = p->parent()) {
        if (RectXform* r = p->get<RectXform>()) {
            cx += r->x;
            cy += r->y;
        }
    }
}

bool RectXform::contains(float px, float py) const {
    float cx = 0, cy = 0;
    world_center(cx, cy);
    // The edges count as inside: a width of 100 centred on 50 accepts px from 0 to 100.
    return px >= cx - width / 2 && px <= cx + width / 2 && py >= cy - height / 2 &&
           py <= cy + height / 2;
}

void Text::bind(ClassBindings& b) {
    b.field("text", &Text::text);
    b.field("font_size", &Text::font_size);
}

void Image::bind(ClassBindings& b) {
    b.field("sprite", &Image::sprite);
}

void Button::bind(ObjectRef target, std::string cls, std::string op) {
    bindings.push_back(Binding{std::move(target), std::move(cls), std::move(op), "", false});
}

void Button::bind(ObjectRef target, std::string cls, std::string op, std::string arg) {
    bindings.push_back(
        Binding{std::move(target), std::move(cls), std::move(op), std::move(arg), true});
}

bool Button::pressable() const {
    if (!interactable || !active()) return false;
    // The walk starts at the button's own object, so a canvas sitting there counts too.
    for (GameObject* o = &object(); o; o = o->parent())
        if (Canvas* c = o->get<Canvas>(); c && !c->enabled()) return false;
    return true;
}

namespace {

// The bound component and its operation, or a null operation when either is missing.
std::pair<Component*, const Operation*> resolve(const Binding& b) {
    if (!b.target) return {nullptr, nullptr};
    Component* c = b.target->component_of_class(b.class_name);
    if (!c) return {nullptr, nullptr};
    return {c, c->class_bindings().find_op(b.op)};
}

}  // namespace

std::string Button::click() {
    if (engine().leaving(object())) return {};
    // Copy: a handler may change this button's bindings (or load a scene, which is deferred
    // anyway).
    const auto bound = bindings;
    // Copied for the same reason: a listener calling add_listener or remove_listeners would
    // invalidate the loop below. Such a change takes effect from the next press.
    const auto code = listeners;
    std::string error;
    for (const Binding& b : bound) {
        if (const auto [target, op] = resolve(b); op) {
            const std::string refused = op->run(target, engine(), b.arg);
            if (!refused.empty()) {
                engine().log().error("button " + object().name + ": " + b.name() + ": " + refused);
                // Only the first refusal is returned; later ones are just logged, and the
                // remaining bindings still run.
                if (error.empty()) error = b.name() + ": " + refused;
            }
        } else {
            // Logged only: a missing handler leaves the returned string as it was.
            engine().log().error("button " + object().name + ": no handler " + b.name());
        }
    }
    for (const auto& fn : code) fn();
    return error;
}

void Button::bind(ClassBindings& b) {
    b.field("interactable", &Button::interactable);
}

void ScrollView::bind(ClassBindings& b) {
    b.field("content", &ScrollView::content);
    b.field("vertical_position", &ScrollView::vertical_position);
}

}  // namespace br
