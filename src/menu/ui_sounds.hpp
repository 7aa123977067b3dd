// The sounds of the panels: a click for every button, a jingle for a prize taken, a coin's ring
// whenever the coin total changes.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class AudioSource;
class Button;

class ui_sounds : public Behaviour<ui_sounds> {
    BR_CLASS_NAME(ui_sounds)
public:
    Ref<AudioSource> click, prize, coin;

    static void bind(ClassBindings& b);
    void awake() override;
    void start() override;
    void update() override;

    // The clip a press of this button plays: "" for none (the gun makes its own noise).
    static std::string clip_for(const Button& button);

private:
    int coins_ = 0;
};

}  // namespace br
