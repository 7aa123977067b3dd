// Gathering a UI batch's shapes into runs of one kind, keeping overlapping shapes in order.
#include "backend/gl/ui_runs.hpp"

namespace br::render {

namespace {

bool overlap(const PixelRect& a, const PixelRect& b) {
    return !intersect(a, b).empty();
}

struct RunBounds {
    PixelRect all;                  // union of the run's shapes
    std::vector<PixelRect> shapes;  // each shape's, checked when the union overlaps
};

bool overlaps_run(const RunBounds& run, const PixelRect& r) {
    if (!overlap(run.all, r)) return false;
    for (const PixelRect& s : run.shapes)
        if (overlap(s, r)) return true;
    return false;
}

}  // namespace

void order_runs(const UiBatch& batch, const RefMapping& mapping, const PixelRect* clip,
                UiDrawOrder& out) {
    out.indices.clear();
    out.runs.clear();
    const size_t shapes = batch.shape_count();
    std::vector<RunBounds> bounds;
    std::vector<std::vector<size_t>> members;
    for (size_t s = 0; s < shapes; ++s) {
        const PixelRect r = quad_bounds(batch.vertices(), s, mapping);
        if (r.empty() || (clip && !overlap(r, *clip))) continue;
        const ShapeKind kind = batch.kind_of(s);
        // Back from the last run, as far as no shape overlaps this one; the earliest run of its
        // kind on the way takes it.
        size_t into = bounds.size();
        for (size_t i = bounds.size(); i-- > 0;) {
            if (out.runs[i].kind == kind) into = i;
            if (overlaps_run(bounds[i], r)) break;
        }
        if (into == bounds.size()) {
            out.runs.push_back({kind, 0, 0, s});
            bounds.push_back({});
            members.emplace_back();
        }
        out.runs[into].last_shape = s;
        bounds[into].all = unite(bounds[into].all, r);
        bounds[into].shapes.push_back(r);
        members[into].push_back(s);
    }
    const std::vector<std::uint32_t>& indices = batch.indices();
    for (size_t i = 0; i < out.runs.size(); ++i) {
        out.runs[i].first = out.indices.size();
        out.runs[i].shapes = members[i].size();
        for (const size_t s : members[i])
            out.indices.insert(out.indices.end(),
                               indices.begin() + static_cast<std::ptrdiff_t>(s * 6),
                               indices.begin() + static_cast<std::ptrdiff_t>(s * 6 + 6));
    }
}

}  // namespace br::render
