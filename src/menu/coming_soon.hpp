// Answers a press on a level button that has no level yet: a short "Coming soon" note.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class coming_soon : public Behaviour<coming_soon> {
    BR_CLASS_NAME(coming_soon)
public:
    Ref<Text> message;
    float seconds_shown = 2.0f;
    int last_level = 0;  // the level button pressed last

    static void bind(ClassBindings& b);
    void awake() override;
    // Shows the note for the level button `level`; loads nothing.
    void show(int level);

private:
    Routine hide_later(int token);
    int token_ = 0;
};

}  // namespace br
