// The window's tiles sorted into those the UI can show in and those it cannot, as few rectangles.
#include "backend/gl/ui_tiles.hpp"

#include <algorithm>

namespace br::render {

namespace {

// A run of tiles of one kind in one row, [x0, x1) in tiles, and the rows [y0, y1) it spans once
// runs of the same columns below it are joined to it.
struct Run {
    int x0, x1, y0, y1;
    bool ui;
};

// Runs of equal tiles in row `y` of `grid` (`cols` wide).
std::vector<Run> row_runs(const std::vector<char>& grid, int cols, int y) {
    std::vector<Run> runs;
    for (int x = 0; x < cols;) {
        const bool ui = grid[static_cast<size_t>(y) * cols + x] != 0;
        int end = x + 1;
        while (end < cols && (grid[static_cast<size_t>(y) * cols + end] != 0) == ui) ++end;
        runs.push_back({x, end, y, y + 1, ui});
        x = end;
    }
    return runs;
}

}  // namespace

TilePlan plan_tiles(const std::vector<UiVertex>& vertices, const RefMapping& mapping,
                    glm::ivec2 size, int tile) {
    TilePlan plan;
    const PixelRect window{0, 0, size.x, size.y};
    if (window.empty()) return plan;
    if (tile <= 0) {
        plan.with_ui.push_back(window);
        return plan;
    }
    const int cols = (size.x + tile - 1) / tile, rows = (size.y + tile - 1) / tile;
    std::vector<char> grid(static_cast<size_t>(cols) * rows, 0);
    for (size_t q = 0; q < vertices.size() / 4; ++q) {
        const PixelRect b = intersect(quad_bounds(vertices, q, mapping), window);
        if (b.empty()) continue;
        for (int y = b.y0 / tile; y <= (b.y1 - 1) / tile; ++y)
            for (int x = b.x0 / tile; x <= (b.x1 - 1) / tile; ++x)
                grid[static_cast<size_t>(y) * cols + x] = 1;
    }
    // Each row's runs, joined to a run of the row above that spans the same columns.
    std::vector<Run> open, done;
    for (int y = 0; y < rows; ++y) {
        std::vector<Run> next;
        for (Run run : row_runs(grid, cols, y)) {
            const auto above = std::find_if(open.begin(), open.end(), [&](const Run& r) {
                return r.x0 == run.x0 && r.x1 == run.x1 && r.ui == run.ui;
            });
            if (above != open.end()) {
                run.y0 = above->y0;
                open.erase(above);
            }
            next.push_back(run);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    for (const Run& r : done) {
        const PixelRect px =
            intersect({r.x0 * tile, r.y0 * tile, r.x1 * tile, r.y1 * tile}, window);
        (r.ui ? plan.with_ui : plan.without_ui).push_back(px);
    }
    return plan;
}

}  // namespace br::render
