// UI layout helpers for scene builders.
#include "scenes/ui_builder.hpp"

namespace br::ui {

namespace {

// Creates named UI objects with a rectangle and adds the component each kind needs, such as an
// image, a text, a canvas or a button. All helpers go through this one function, so the meaning of
// a Box is the same everywhere. A null parent makes a root object, which only canvas() can ask
// for.
GameObject& rect(Engine& e, GameObject* parent, const std::string& name, Box box) {
    GameObject& o = e.create(name, parent);
    RectXform& r = o.add<RectXform>();
    r.x = box.x;
    r.y = box.y;
    r.width = box.w;
    r.height = box.h;
    return o;
}

}  // namespace

GameObject& canvas(Engine& e, const std::string& name, int sort_order, GameObject* parent) {
    GameObject& o = rect(e, parent, name, {kRefWidth / 2, kRefHeight / 2, kRefWidth, kRefHeight});
    // A root is measured from the screen's top-left, hence 540, 960 for the centre. Under a parent
    // the offset is from that parent's centre, so it becomes zero.
    if (parent) o.get<RectXform>()->x = o.get<RectXform>()->y = 0;
    o.add<Canvas>().sort_order = sort_order;
    return o;
}

GameObject& group(Engine& e, GameObject& parent, const std::string& name, Box box) {
    return rect(e, &parent, name, box);
}

GameObject& panel(Engine& e, GameObject& parent, const std::string& name, Box box,
                  const std::string& sprite, Color color) {
    GameObject& o = rect(e, &parent, name, box);
    Image& img = o.add<Image>();
    img.sprite = sprite;
    img.color = color;
    return o;
}

Text& text(Engine& e, GameObject& parent, const std::string& name, Box box,
           const std::string& value, float font_size, Color color, int align) {
    Text& t = rect(e, &parent, name, box).add<Text>();
    t.text = value;
    t.font_size = font_size;
    t.color = color;
    t.align = align;
    return t;
}

Image& image(Engine& e, GameObject& parent, const std::string& name, Box box,
             const std::string& sprite, Color color) {
    Image& img = rect(e, &parent, name, box).add<Image>();
    img.sprite = sprite;
    img.color = color;
    return img;
}

Button& button(Engine& e, GameObject& parent, const std::string& name, Box box,
               const std::string& label, const std::string& sprite, Color color) {
    GameObject& o = rect(e, &parent, name, box);
    Image& img = o.add<Image>();
    img.sprite = sprite;
    img.color = color;
    Button& b = o.add<Button>();
    // The type size follows the button's height: 160 high gives 67.2. An empty label creates no
    // child at all, so code looking for a text in such a button finds none.
    if (!label.empty()) text(e, o, "Text", {0, 0, box.w - 24, box.h - 12}, label, box.h * 0.42f);
    return b;
}

}  // namespace br::ui
