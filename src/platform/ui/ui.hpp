// The UI toolkit: rectangles in the 1080x1920 portrait reference frame, canvases, texts, images,
// buttons with bound handlers, and scroll views.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/reference_frame.hpp"

namespace br {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// Where a UI element sits: centre relative to the parent's rectangle centre (or to the top-left of
// the screen for a canvas root), and its size, in reference pixels (y grows downwards).
class RectXform : public Behaviour<RectXform> {
    BR_CLASS_NAME(RectXform)
public:
    float x = 0, y = 0, width = 100, height = 100;
    // Centre in reference coordinates, following the parents' rectangles.
    void world_center(float& cx, float& cy) const;
    bool contains(float px, float py) const;
};

// A canvas: its switch decides whether the UI under it is drawn and can be pressed.
class Canvas : public Behaviour<Canvas> {
    BR_CLASS_NAME(Canvas)
public:
    int sort_order = 0;
};

class Text : public Behaviour<Text> {
    BR_CLASS_NAME(Text)
public:
    std::string text;
    float font_size = 48;
    Color color{1, 1, 1, 1};
    int align = 0;  // -1 left, 0 centre, 1 right
    Value script_value() const override { return text; }
    static void bind(ClassBindings& b);
};

class Image : public Behaviour<Image> {
    BR_CLASS_NAME(Image)
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    Value script_value() const override { return sprite; }
    static void bind(ClassBindings& b);
};

// A handler bound in the scene: the operation `op` of the `class_name` component on `target`, with
// an optional argument.
struct Binding {
    ObjectRef target;
    std::string class_name;
    std::string op;
    std::string arg;
    bool has_arg = false;
    std::string name() const { return class_name + "." + op; }
};

class Button : public Behaviour<Button> {
    BR_CLASS_NAME(Button)
public:
    bool interactable = true;
    std::vector<Binding> bindings;
    std::vector<std::function<void()>> listeners;  // wired in code, run after the bindings
    void bind(ObjectRef target, std::string class_name, std::string op);
    void bind(ObjectRef target, std::string class_name, std::string op, std::string arg);
    void add_listener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
    void remove_listeners() { listeners.clear(); }
    // Live, interactable, and every canvas above it switched on.
    bool pressable() const;
    // Runs every binding, then every listener, in order; a binding whose handler is missing is
    // reported in the log and skipped. Once a scene load has been asked for, a press of a button
    // of the scene being left does nothing (the bindings of the press that asked all run).
    // Runs every binding and listener; returns the first refusal of a bound operation (a bound
    // argument that does not fit), empty when all ran.
    std::string click();
    Value script_value() const override {
        return std::string(interactable ? "pressable" : "not-pressable");
    }
    static void bind(ClassBindings& b);
};

// A vertical scroll view over a content object; position 1 is the top, 0 the bottom.
class ScrollView : public Behaviour<ScrollView> {
    BR_CLASS_NAME(ScrollView)
public:
    ObjectRef content;
    float vertical_position = 1.0f;
    static void bind(ClassBindings& b);
};

}  // namespace br
