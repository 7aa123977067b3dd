// Null-safe helpers for the scene references the menu controllers hold.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/ui.hpp"

namespace br::menu {

// Shows or hides a referenced object; a reference the scene left empty is skipped.
inline void show(const ObjectRef& object, bool shown) {
    if (object) object->set_shown(shown);
}

inline void set_text(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// The list entry at `index`, or an empty reference when the index lies outside the list (a store
// edited by hand can hold any cleared count).
template <class T>
T entry(const std::vector<T>& list, long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T();
    return list[static_cast<std::size_t>(index)];
}

// Sets the sprite of a button's image.
inline void set_button_image(const Ref<Button>& button, const std::string& sprite) {
    if (!button) return;
    if (Image* image = button->object().get<Image>()) image->sprite = sprite;
}

}  // namespace br::menu
