// The content catalogue: every content file read and checked once at start, then handed by the
// host to the engine, whose scene builders and controllers read it. Nothing reads a content file
// after start, so a file removed or spoilt while the game runs cannot end a run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/levels.hpp"
#include "content/links.hpp"
#include "content/menu_content.hpp"

namespace br {

struct Catalogue {
    GameplayTuning tuning;
    std::vector<std::string> missions;  // one per level
    std::vector<LevelLayout> levels;    // levels[n - 1] is level n
    MenuContent menu;
    Links links;
    std::vector<Promo> promos;

    // Level 1..20; throws std::out_of_range for any other number.
    const LevelLayout& level(int number) const;
};

// Reads every content file; throws ContentError naming the file (and, for levels, the level and
// the field).
std::shared_ptr<const Catalogue> load_catalogue();

}  // namespace br
