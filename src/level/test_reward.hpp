// The second chance after a loss: five more shots or ten more seconds.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class test_reward : public Behaviour<test_reward> {
    BR_CLASS_NAME(test_reward)
public:
    Ref<Text> getShots;
    ObjectRef level_failed;
    std::string name1;
    ObjectRef touch_canvas;
    Ref<Canvas> touch;

    static void bind(ClassBindings& b);
    void start() override;

    void Get_button(const std::string& name);
    void add_shots();
};

}  // namespace br
