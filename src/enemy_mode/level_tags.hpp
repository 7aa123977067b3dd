// The enemy flow's scene tags and the look-ups by tag that its controllers share.
#pragma once

#include <string>

#include "platform/engine/engine.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

inline constexpr const char* kScreenMessageTag = "ScreenMessageController";

// "Level" followed by the level number: level 3 is tagged "Level3".
inline std::string level_tag(int level) {
    return "Level" + std::to_string(level);
}

// The tag of the level chosen in the menu ("CurrentLevel").
inline std::string current_level_tag(Engine& e) {
    return level_tag(e.prefs().get_int(keys::CurrentLevel));
}

// The component T of the shown object with `tag`; null when there is none.
template <class T>
T* tagged_component(Engine& e, const std::string& tag) {
    GameObject* o = e.find_with_tag(tag);
    return o ? o->get<T>() : nullptr;
}

}  // namespace br
