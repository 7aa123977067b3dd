// The enemies of one enemy level; all of them must die to win it.
#include "enemy_mode/ListOfEnemies.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void ListOfEnemies::bind(ClassBindings& b) {
    b.field("List_of_enemies", &ListOfEnemies::List_of_enemies);
}

BR_REGISTER_CLASS(ListOfEnemies);

}  // namespace br
