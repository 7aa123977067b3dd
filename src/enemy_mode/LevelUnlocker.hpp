// Opens and locks the enemy flow's level buttons by the saved unlock keys.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class LevelUnlocker : public Behaviour<LevelUnlocker> {
    BR_CLASS_NAME(LevelUnlocker)
public:
    std::vector<Ref<Button>> List_of_LevelButtons;  // element k stands for level k + 1

    static void bind(ClassBindings& b);
    void start() override;

private:
    void open_first_level_on_first_run();
};

}  // namespace br
