// The enemies of one enemy level; all of them must die to win it.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class ListOfEnemies : public Behaviour<ListOfEnemies> {
    BR_CLASS_NAME(ListOfEnemies)
public:
    std::vector<ObjectRef> List_of_enemies;
    static void bind(ClassBindings& b);
};

}  // namespace br
