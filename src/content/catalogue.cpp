// Reading the whole catalogue at start.
#include "content/catalogue.hpp"

#include <stdexcept>

namespace br {

// The range check comes before the subtraction, so 0 or a number past the loaded list throws
// instead of wrapping to a huge index.
const LevelLayout& Catalogue::level(int number) const {
    if (number < 1 || number > static_cast<int>(levels.size()))
        throw std::out_of_range("no level " + std::to_string(number));
    return levels[static_cast<std::size_t>(number - 1)];
}

std::shared_ptr<const Catalogue> load_catalogue() {
    auto c = std::make_shared<Catalogue>();
    c->tuning = load_tuning();
    c->missions = load_missions();
    // Tuning must already be loaded, since each layout is checked against it.
    for (int level = 1; level <= kLevelCount; ++level)
        c->levels.push_back(load_level_layout(level, c->tuning));
    c->menu = load_menu_content();
    c->links = load_links();
    c->promos = load_promos();
    return c;
}

}  // namespace br
