// Types the level's mission text out, one letter every 0.03 s of game time.
#include "level/AnimatedText.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/refs.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

void AnimatedText::bind(ClassBindings& b) {
    b.field("TextArea", &AnimatedText::TextArea);
    b.field("MissionStateMent", &AnimatedText::MissionStateMent);
    b.field("stringIndex", &AnimatedText::stringIndex);
    b.field("CharterIndex", &AnimatedText::CharterIndex);
}

void AnimatedText::start() {
    start_routine("WaitForNextLetter", WaitForNextLetter());
}

Routine AnimatedText::WaitForNextLetter() {
    for (;;) {
        co_await seconds(0.03);
        // A level without a mission text types nothing (rather than reading past the list).
        const long level = engine().prefs().get_int(keys::level_num);
        if (level < 1 || static_cast<std::size_t>(level) > MissionStateMent.size()) continue;
        const std::string& mission = MissionStateMent[static_cast<std::size_t>(level - 1)];
        if (CharterIndex < 0 || static_cast<std::size_t>(CharterIndex) > mission.size()) continue;
        refs::set_text(TextArea, mission.substr(0, static_cast<std::size_t>(CharterIndex)));
        ++CharterIndex;
    }
}

Routine AnimatedText::ClearingScreen() {
    co_await seconds(5);
    object().set_shown(false);
}

BR_REGISTER_CLASS(AnimatedText);

}  // namespace br
