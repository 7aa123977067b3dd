// Lays its children out in rows of equal cells (the reward window's day tiles).
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class grid_layout : public Behaviour<grid_layout> {
    BR_CLASS_NAME(grid_layout)
public:
    int columns = 4;
    float cell_width = 200, cell_height = 200;
    float spacing_x = 20, spacing_y = 20;

    static void bind(ClassBindings& b);
    void update() override { arrange(); }
    // Places every child's rectangle; a short last row is centred.
    void arrange();
};

}  // namespace br
