// Draws the player's profile picture once per install, and offers this game's store page.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class SettingLoginPic : public Behaviour<SettingLoginPic> {
    BR_CLASS_NAME(SettingLoginPic)
public:
    int i = 0;

    static void bind(ClassBindings& b);
    void start() override;
    void rateUsyes();
};

}  // namespace br
