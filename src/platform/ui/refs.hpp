// Null-safe helpers for the scene references that controllers hold (a missing one is skipped).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/ui.hpp"

namespace br::refs {

inline void show(const ObjectRef& object, bool shown) {
    if (object) object->set_shown(shown);
}

inline void set_text(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

template <class T>
void set_enabled(const Ref<T>& component, bool enabled) {
    if (component) component->set_enabled(enabled);
}

template <class T>
void play(const Ref<T>& component) {
    if (component) component->play();
}

// The list entry at `index`, or an empty reference when the index is outside the list.
template <class T>
T entry(const std::vector<T>& list, long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T();
    return list[static_cast<std::size_t>(index)];
}

// The canvas component of a scene object (empty when the object or its canvas is missing).
inline Ref<Canvas> canvas_of(const ObjectRef& object) {
    return object ? Ref<Canvas>(object->get<Canvas>()) : Ref<Canvas>();
}

}  // namespace br::refs
