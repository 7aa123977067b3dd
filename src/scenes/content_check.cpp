// The start-up check of every content file.
#include "scenes/content_check.hpp"

#include "ads/ad_content.hpp"
#include "scenes/content.hpp"
#include "scenes/level_content.hpp"
#include "scenes/menu_scene_builders.hpp"

namespace br {

void validate_all_content() {
    validate_level_content();
    menu_scene::load_menu_content();
    load_promos();
}

}  // namespace br
