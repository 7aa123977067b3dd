// The one line that tells a new player how to play, on level 1 of a first run until the first shot.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class first_run_hint : public Behaviour<first_run_hint> {
    BR_CLASS_NAME(first_run_hint)
public:
    static constexpr const char* kText = "Drag to aim \u00b7 Tap FIRE to shoot";
    ObjectRef hint;  // sits with the controls, so it shows once the mission panel is closed

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;

private:
    bool wanted_ = false;
};

}  // namespace br
