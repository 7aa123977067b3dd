// Null-safe helpers for the scene references the menu controllers hold.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/refs.hpp"
#include "platform/ui/ui.hpp"

namespace br::menu {

// Shown/hidden, texts and list entries go through the controllers' one set of null-safe helpers
// (an entry outside the list is empty: a store edited by hand can hold any cleared count).
using refs::entry;
using refs::set_text;
using refs::show;

// Sets the sprite of a button's image.
inline void set_button_image(const Ref<Button>& button, const std::string& sprite) {
    if (!button) return;
    if (Image* image = button->object().get<Image>()) image->sprite = sprite;
}

}  // namespace br::menu
