// Row-by-row cell layout of a UI group's children.
#include "menu/grid_layout.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/ui.hpp"

namespace br {

// Places the children by their index alone, first left to right and then row by row, around the
// middle of the whole block. The header's update() runs this every frame, so a changed field or
// child list takes effect without a separate call.
void grid_layout::bind(ClassBindings& b) {
    b.field("columns", &grid_layout::columns);
    b.field("cell_width", &grid_layout::cell_width);
    b.field("cell_height", &grid_layout::cell_height);
    b.field("spacing_x", &grid_layout::spacing_x);
    b.field("spacing_y", &grid_layout::spacing_y);
}

void grid_layout::arrange() {
    const auto& children = object().children();
    const int count = static_cast<int>(children.size());
    const int cols = columns < 1 ? 1 : columns;
    // Rounds up, so 7 children in 4 columns make (7 + 3) / 4 = 2 rows.
    const int rows = (count + cols - 1) / cols;
    const float pitch_x = cell_width + spacing_x, pitch_y = cell_height + spacing_y;
    for (int i = 0; i < count; ++i) {
        RectXform* r = children[static_cast<std::size_t>(i)]->get<RectXform>();
        // A child without a rectangle still uses up its cell.
        if (!r) continue;
        const int row = i / cols, col = i % cols;
        // With 7 children the last row holds 7 - 4 = 3, placed at -1, 0 and 1 pitches.
        const int in_row = row == rows - 1 ? count - row * cols : cols;
        r->x = (static_cast<float>(col) - static_cast<float>(in_row - 1) / 2.0f) * pitch_x;
        r->y = (static_cast<float>(row) - static_cast<float>(rows - 1) / 2.0f) * pitch_y;
        r->width = cell_width;
        r->height = cell_height;
    }
}

BR_REGISTER_CLASS(grid_layout);

}  // namespace br
