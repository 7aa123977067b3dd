// The enemy flow's level buttons: remember the chosen level and open its gameplay scene.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class LevelSelectionmanager : public Behaviour<LevelSelectionmanager> {
    BR_CLASS_NAME(LevelSelectionmanager)
public:
    ObjectRef LoadingPanel;

    static void bind(ClassBindings& b);
    void SetSelectedLevel(int LevelNo);
};

}  // namespace br
