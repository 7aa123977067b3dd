// Types the level's mission text out, one letter every 0.03 s of game time.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class AnimatedText : public Behaviour<AnimatedText> {
    BR_CLASS_NAME(AnimatedText)
public:
    Ref<Text> TextArea;
    std::vector<std::string> MissionStateMent;
    int stringIndex = 0;
    int CharterIndex = 0;

    static void bind(ClassBindings& b);
    void start() override;

private:
    Routine WaitForNextLetter();
    Routine ClearingScreen();
};

}  // namespace br
