// The UI toolkit.
#include "platform/ui/ui.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"

namespace br {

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
    return px >= cx - width / 2 && px <= cx + width / 2 && py >= cy - height / 2 &&
           py <= cy + height / 2;
}

void Text::describe(Description& d) {
    d.field("text", text);
    d.field("font_size", font_size);
}

void Image::describe(Description& d) {
    d.field("sprite", sprite);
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
    for (GameObject* o = &object(); o; o = o->parent())
        if (Canvas* c = o->get<Canvas>(); c && !c->enabled()) return false;
    return true;
}

namespace {

const Operation* resolve(const Binding& b, Description& d) {
    if (!b.target) return nullptr;
    Component* c = b.target->component_of_class(b.class_name);
    if (!c) return nullptr;
    c->describe(d);
    return d.find_op(b.op);
}

}  // namespace

std::string Button::click() {
    if (engine().leaving(object())) return {};
    // Copy: a handler may change this button's bindings (or load a scene, which is deferred
    // anyway).
    const auto bound = bindings;
    const auto code = listeners;
    std::string error;
    for (const Binding& b : bound) {
        Description d(&engine());
        if (const Operation* op = resolve(b, d)) {
            const std::string refused = op->run(b.arg);
            if (!refused.empty()) {
                engine().log().error("button " + object().name + ": " + b.name() + ": " + refused);
                if (error.empty()) error = b.name() + ": " + refused;
            }
        } else {
            engine().log().error("button " + object().name + ": no handler " + b.name());
        }
    }
    for (const auto& fn : code) fn();
    return error;
}

void Button::describe(Description& d) {
    d.field("interactable", interactable);
}

void ScrollView::describe(Description& d) {
    d.field("content", content);
    d.field("vertical_position", vertical_position);
}

}  // namespace br
