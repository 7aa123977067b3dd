// The enemies of one enemy level; all of them must die to win it.
#include "enemy_mode/ListOfEnemies.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void ListOfEnemies::describe(Description& d) {
    d.field("List_of_enemies", List_of_enemies);
}

BR_REGISTER_CLASS(ListOfEnemies);

}  // namespace br
