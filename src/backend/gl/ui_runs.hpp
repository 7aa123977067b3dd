// The order a UI batch is drawn in: shapes gathered into few runs of one kind (one draw each),
// without changing the order of any two shapes that can touch the same pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/gl/ui_batch.hpp"
#include "backend/gl/ui_damage.hpp"
#include "backend/gl/ui_layout.hpp"

namespace br::render {

struct UiRun {
    ShapeKind kind = ShapeKind::Box;
    size_t first = 0;       // position of its first index in UiDrawOrder::indices
    size_t shapes = 0;      // 6 indices each
    size_t last_shape = 0;  // the latest of its shapes in the batch
};

struct UiDrawOrder {
    std::vector<std::uint32_t> indices;
    std::vector<UiRun> runs;
};

// Every program change costs the driver a copy of its whole draw state, kept until that frame
// is drawn, so a menu drawn as dozens of alternating runs holds megabytes a pass. A shape joins
// an earlier run of its kind when nothing drawn between them overlaps it: a pixel sees the same
// shapes blended in the same order, so the picture is the same. With `clip`, shapes that cannot
// touch it are left out. Reuses `out`'s storage.
void order_runs(const UiBatch& batch, const RefMapping& mapping, const PixelRect* clip,
                UiDrawOrder& out);

}  // namespace br::render
