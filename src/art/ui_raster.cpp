// The UI batch drawn on the CPU in window pixels, fragment by fragment as the UI shader and the
// renderer's blending would draw it.
#include "art/ui_raster.hpp"

#include <algorithm>
#include <cmath>

#include "art/shape_distance.hpp"

namespace br::render {

using cpu::smoothstep;

namespace {

// Twice the signed area of the triangle the two vectors span; it is zero when they are parallel,
// which the constructor uses to spot collapsed quads.
float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// a * b / 255 rounded, as 8-bit blending computes it.
int mul8(int a, int b) {
    // Adding 128 rounds to nearest, and adding t >> 8 turns the division by 256 into one by 255.
    // For 255 and 200, t is 51128, t >> 8 is 199, and 51327 >> 8 gives exactly 200, so full alpha
    // leaves a colour unchanged.
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

int to8(float v) {
    // The clamp keeps values outside 0 to 1 from spilling into a neighbouring channel once
    // shifted, and the added half rounds: 0.5 becomes 128.
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The shader's colour for a fragment of a box, star, triangle or glyph: gradient, border (or
// outline) and edge coverage.
template <ShapeKind K>
[[gnu::always_inline]] inline glm::vec4 shade(const UiVertex& v, glm::vec2 local, float sd,
                                              float fwidth) {
    const float border = v.shape.z, soft = v.shape.w, mode = v.extra.z;
    // `fwidth` says how much the distance changes over one pixel, so the edge stays about equally
    // wide on screen at any scale. The lower bound keeps the two ends of the smoothstep apart
    // where the distance does not change.
    const float aa = std::max(fwidth * 0.75f, 0.001f);
    // Coverage falls from 1 to 0 between -edge and +edge, so it is one half on the outline itself.
    // A soft shape simply has a wider edge.
    const float edge = std::max(aa, soft);
    // Text: the outline grows outwards from the glyph.
    const float coverage = 1.0f - smoothstep(-edge, edge, K == ShapeKind::Glyph ? sd - border : sd);
    if (coverage <= 0.0f) return glm::vec4(0.0f);  // nothing to blend (most of a glyph's quad)
    // The mode picks the gradient's direction: below 0.5 top to bottom, below 1.5 from the centre
    // outwards, otherwise left to right. The linear cases map -half to +half onto 0 to 1.
    const float t = mode < 0.5f   ? local.y / v.half.y * 0.5f + 0.5f
                    : mode < 1.5f ? glm::length(local / v.half)
                                  : local.x / v.half.x * 0.5f + 0.5f;
    glm::vec4 color = glm::mix(v.fill0, v.fill1, std::clamp(t, 0.0f, 1.0f));
    if (border >= 0.001f) {
        // A glyph takes the line colour outside its outline, any other shape in a band just inside
        // it. With a border of 4 and aa of 0.75, a box changes from fill to line between distances
        // -4.75 and -3.25.
        color = glm::mix(color, v.line,
                         K == ShapeKind::Glyph ? smoothstep(-aa, aa, sd)
                                               : smoothstep(-border - aa, -border + aa, sd));
    }
    // Coverage goes into alpha only. The colour stays unmultiplied because blend() multiplies it
    // by alpha itself.
    return {glm::vec3(color), color.a * coverage};
}

// Window pixels (x0, y0, x1, y1, y down) where a shape paints every pixel with an opaque colour:
// inside an opaque, unrotated, sharp-edged box, clear of its rounded corners and anti-aliased
// edges with a pixel to spare. Empty for every other shape.
glm::ivec4 solid_interior(const UiVertex* q, ShapeKind kind, const RefMapping& mapping,
                          glm::ivec2 size) {
    // Being wrongly called solid would leave a hole, since the shapes beneath are skipped there,
    // so anything doubtful returns the empty rectangle. A soft box is partly transparent near its
    // edges.
    if (kind != ShapeKind::Box || q->shape.w > 0.0f) return glm::ivec4(0);
    if (q->fill0.a < 1.0f || q->fill1.a < 1.0f || (q->shape.z > 0.0f && q->line.a < 1.0f))
        return glm::ivec4(0);
    if (q[0].pos.y != q[1].pos.y || q[0].pos.x != q[3].pos.x) return glm::ivec4(0);  // turned
    const glm::vec2 center = (q[0].pos + q[2].pos) * 0.5f;
    // The radius is scaled to window pixels and 3 are added for the edge: a radius of 10 at scale
    // 0.5 gives an inset of 8 on each side.
    const float inset = q->shape.y * mapping.scale + 3.0f;
    const glm::vec2 lo = mapping.to_window(center - q->half) + inset;
    const glm::vec2 hi = mapping.to_window(center + q->half) - inset;
    // Rounding the low side up and the high side down keeps only whole pixels that lie inside the
    // inset box.
    const glm::ivec4 r(glm::max(glm::ivec2(glm::ceil(lo)), 0),
                       glm::min(glm::ivec2(glm::floor(hi)), size));
    return r.z > r.x && r.w > r.y ? r : glm::ivec4(0);
}

constexpr int kMaxSpans = 16;

// The x ranges of [x0, x1) on rows [y, y + rows) that no later shape's solid interior hides.
int visible_spans(const UiRaster::Quad& q, int y, int rows, int x0, int x1, glm::ivec2* spans) {
    int n = 1;
    spans[0] = {x0, x1};
    for (const glm::ivec4& r : q.hidden) {
        // A rectangle helps only when it covers all the rows asked for; one that covers a single
        // row of a 2x2 block is ignored, and the block is drawn.
        if (r.y > y || r.w < y + rows) continue;
        glm::ivec2 kept[kMaxSpans];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const glm::ivec2 s = spans[i];
            if (r.z <= s.x || r.x >= s.y || m + 2 > kMaxSpans) {
                kept[m++] = s;  // untouched (or too many pieces: drawn whole, hidden or not)
                continue;
            }
            // What sticks out on either side survives. A span of 0 to 100 cut by 30 to 60 leaves 0
            // to 30 and 60 to 100, and a span covered completely leaves nothing.
            if (s.x < r.x) kept[m++] = {s.x, r.x};
            if (r.z < s.y) kept[m++] = {r.z, s.y};
        }
        n = m;
        std::copy_n(kept, m, spans);
    }
    return n;
}

}  // namespace

std::vector<std::uint8_t> pending_atlas_texels(const FontAtlas& font) {
    const int n = FontAtlas::kAtlasSize;
    // Texels that no bitmap covers stay 0, which distance() reads as outside the glyph.
    std::vector<std::uint8_t> texels(static_cast<size_t>(n) * n, 0);
    for (const FontAtlas::Bitmap& b : font.new_bitmaps()) {
        for (int row = 0; row < b.height; ++row) {
            // Rows above or below the atlas are dropped one by one, while a bitmap that reaches
            // past the left or right side is left out entirely, since its rows would run into
            // their neighbours.
            if (b.y + row < 0 || b.y + row >= n || b.x < 0 || b.x + b.width > n) continue;
            std::copy_n(b.pixels.begin() + static_cast<std::ptrdiff_t>(row) * b.width, b.width,
                        texels.begin() + static_cast<std::ptrdiff_t>(b.y + row) * n + b.x);
        }
    }
    return texels;
}

UiRaster::UiRaster(const UiBatch& batch, glm::ivec2 size, const std::vector<std::uint8_t>& atlas,
                   PixelLayout layout)
    : size_(size), atlas_(atlas), layout_(layout) {
    const RefMapping mapping = RefMapping::fit(glm::vec2(size));
    for (size_t s = 0; s < batch.shape_count(); ++s) {
        // Each shape has four vertices in a row. The Quad keeps a pointer to the first, so the
        // batch must not change while the raster is in use.
        const UiVertex* v = &batch.vertices()[s * 4];
        Quad q;
        q.v = v;
        q.kind = batch.kind_of(s);
        glm::vec2 corner[4];
        for (int i = 0; i < 4; ++i) corner[i] = mapping.to_window(v[i].pos);
        q.origin = corner[0];
        q.du = corner[1] - corner[0];
        q.dv = corner[3] - corner[0];
        const float det = cross(q.du, q.dv);
        // A quad collapsed to a line or point covers no pixels, and the inverse below divides by
        // this determinant.
        if (std::abs(det) < 1e-6f) continue;
        // The quad's parameters (u along corner 0 to 1, w along 0 to 3) at a window point are
        // linear in it, and so are the varyings.
        q.u_x = q.dv.y / det, q.u_y = -q.dv.x / det;
        // These four numbers invert the matrix made of the two sides. An upright quad 100 by 50
        // pixels has det = 5000, so u_x = 50 / 5000 = 0.01 and w_y = 100 / 5000 = 0.02, with the
        // other two zero: u reaches 1 after 100 pixels across.
        q.w_x = -q.du.y / det, q.w_y = q.du.x / det;
        // Corners 0, 1 and 3 are enough, because the varyings are linear over the quad. The change
        // along each side is then combined with the inverse to get the change per pixel.
        const glm::vec2 local_u = v[1].local - v[0].local, local_v = v[3].local - v[0].local;
        const glm::vec2 uv_u = glm::vec2(v[1].extra) - glm::vec2(v[0].extra);
        const glm::vec2 uv_v = glm::vec2(v[3].extra) - glm::vec2(v[0].extra);
        q.local_x = local_u * q.u_x + local_v * q.w_x;
        q.local_y = local_u * q.u_y + local_v * q.w_y;
        q.uv_x = uv_u * q.u_x + uv_v * q.w_x;
        q.uv_y = uv_u * q.u_y + uv_v * q.w_y;
        glm::vec2 lo = corner[0], hi = corner[0];
        for (const glm::vec2& c : corner) lo = glm::min(lo, c), hi = glm::max(hi, c);
        // Rounding outwards takes in pixels that are only partly covered; the exact test is made
        // per fragment. A quad off the picture ends up with an empty range, which draw_rows skips
        // or never reaches.
        q.bounds = {std::max(0, static_cast<int>(std::floor(lo.x))),
                    std::max(0, static_cast<int>(std::floor(lo.y))),
                    std::min(size.x, static_cast<int>(std::ceil(hi.x))),
                    std::min(size.y, static_cast<int>(std::ceil(hi.y)))};
        q.solid = solid_interior(v, q.kind, mapping, size);
        quads_.push_back(q);
    }
    for (size_t i = 0; i < quads_.size(); ++i) {
        const glm::ivec4& b = quads_[i].bounds;
        // Only later shapes count, as they are painted on top. The lists are worked out once here,
        // so drawing reads them without changing the raster, which lets several threads call
        // draw_rows.
        for (size_t j = i + 1; j < quads_.size(); ++j) {
            const glm::ivec4& r = quads_[j].solid;
            if (r.z > r.x && r.w > r.y && r.x < b.z && r.z > b.x && r.y < b.w && r.w > b.y)
                quads_[i].hidden.push_back(r);
        }
    }
}

void UiRaster::draw_rows(int y0, int y1, std::uint32_t* pixels) const {
    // Only the end is clamped to the picture, so `y0` must itself lie within it and not past `y1`.
    y1 = std::min(y1, size_.y);
    const glm::vec3 flat = kFlatBackground;
    // The bits outside the three channels stay 0, here and in blend().
    const auto background = static_cast<std::uint32_t>(
        to8(flat.r) << layout_.red | to8(flat.g) << layout_.green | to8(flat.b) << layout_.blue);
    // Only the band's own rows are cleared, so threads drawing other bands are not disturbed.
    std::fill(pixels + static_cast<size_t>(y0) * size_.x,
              pixels + static_cast<size_t>(y1) * size_.x, background);
    // The quads keep the batch's order, which blending depends on: each one is laid over what the
    // earlier ones left.
    for (const Quad& q : quads_) {
        if (q.bounds.w <= y0 || q.bounds.y >= y1 || q.bounds.z <= q.bounds.x) continue;
        switch (q.kind) {
            case ShapeKind::Backdrop:
                draw_backdrop(q, y0, y1, pixels);
                break;
            case ShapeKind::Star:
                draw_quad<ShapeKind::Star>(q, y0, y1, pixels);
                break;
            case ShapeKind::Glyph:
                draw_quad<ShapeKind::Glyph>(q, y0, y1, pixels);
                break;
            case ShapeKind::Triangle:
                draw_quad<ShapeKind::Triangle>(q, y0, y1, pixels);
                break;
            default:
                draw_quad<ShapeKind::Box>(q, y0, y1, pixels);
        }
    }
}

float UiRaster::texel(glm::vec2 uv) const {
    // Without an atlas every glyph texel counts as 0, outside the letter.
    if (atlas_.empty()) return 0.0f;
    const int n = FontAtlas::kAtlasSize;
    // Texel centres lie at half positions, hence the shift by 0.5: a coordinate of 0.5 / n gives s
    // = 0 and reads texel 0 unmixed. The fractions then weigh the four neighbouring texels.
    const float s = uv.x * static_cast<float>(n) - 0.5f, t = uv.y * static_cast<float>(n) - 0.5f;
    const float fs = std::floor(s), ft = std::floor(t);
    const float ax = s - fs, ay = t - ft;
    // Clamping both indices keeps reads inside the atlas for helper fragments whose coordinates
    // fall beyond its edge.
    const int i0 = std::clamp(static_cast<int>(fs), 0, n - 1), i1 = std::min(i0 + 1, n - 1);
    const int j0 = std::clamp(static_cast<int>(ft), 0, n - 1), j1 = std::min(j0 + 1, n - 1);
    const auto at = [&](int i, int j) {
        return static_cast<float>(atlas_[static_cast<size_t>(j) * n + i]);
    };
    const float top = at(i0, j0) + (at(i1, j0) - at(i0, j0)) * ax;
    const float bottom = at(i0, j1) + (at(i1, j1) - at(i0, j1)) * ax;
    return (top + (bottom - top) * ay) / 255.0f;
}

template <ShapeKind K>
[[gnu::always_inline]] inline float UiRaster::distance(const UiVertex& v, glm::vec2 local,
                                                       glm::vec2 uv) const {
    if constexpr (K == ShapeKind::Star) {
        return cpu::sd_star(local, v.half.x, v.extra.w);
    } else if constexpr (K == ShapeKind::Glyph) {
        // A texel value of 0.5 marks the outline and higher values lie inside, so the sign is
        // turned to make inside negative as for the other shapes. `extra.w` scales the result:
        // 0.75 with a scale of 8 gives -2.
        return (0.5f - texel(uv)) * v.extra.w;
    } else if constexpr (K == ShapeKind::Triangle) {
        return cpu::sd_triangle(local, v.half);
    } else {
        return cpu::sd_box(local, v.half, v.shape.y);
    }
}

[[gnu::always_inline]] inline void UiRaster::blend(std::uint32_t& dst, glm::vec4 c) const {
    // Alpha is rounded to 8 bits first, and the shortcuts follow from it: 0 leaves the pixel
    // alone, and 255 replaces it without reading the old colour.
    const int a = to8(c.a), keep = 255 - a;
    if (a == 0) return;
    const int shifts[3] = {layout_.red, layout_.green, layout_.blue};
    std::uint32_t out = 0;
    if (a == 255) {
        for (int k = 0; k < 3; ++k) out |= static_cast<std::uint32_t>(to8(c[k])) << shifts[k];
    } else {
        // Source and old colour are each weighted and rounded separately. Colour 200 at alpha 128
        // over 100 gives 100 + 50 = 150.
        for (int k = 0; k < 3; ++k) {
            const int d = static_cast<int>(dst >> shifts[k] & 0xffu);
            const int v = std::min(255, mul8(to8(c[k]), a) + mul8(d, keep));
            out |= static_cast<std::uint32_t>(v) << shifts[k];
        }
    }
    dst = out;
}

// Fragments come in 2x2 blocks on even pixels: the distance's derivatives are the differences
// along each row and column of the block, helper fragments outside the quad included.
template <ShapeKind K>
void UiRaster::draw_quad(const Quad& q, int y0, int y1, std::uint32_t* pixels) const {
    // The start is rounded down to an even row, 7 to 6 for instance, so blocks line up whichever
    // band they are drawn in. That holds only if `y0` is even too; an odd one would pair different
    // rows and change the derivatives.
    const int ys = std::max(q.bounds.y & ~1, y0), ye = std::min(q.bounds.w, y1);
    glm::ivec2 spans[kMaxSpans];
    for (int y = ys; y < ye; y += 2) {
        const int n = visible_spans(q, y, 2, q.bounds.x, q.bounds.z, spans);
        for (int span = 0; span < n; ++span) {
            // Rounding down may take in one pixel left of the span. It is either outside the quad
            // or hidden, and then painted over later. Spans are at least a pixel apart, so no
            // block is drawn twice, which would blend a translucent shape double.
            for (int x = spans[span].x & ~1; x < spans[span].y; x += 2)
                draw_block<K>(q, x, y, ye, pixels);
        }
    }
}

// One 2x2 block of fragments at (x, y), both even; rows from `ye` on are not written.
template <ShapeKind K>
void UiRaster::draw_block(const Quad& q, int x, int y, int ye, std::uint32_t* pixels) const {
    const UiVertex& v = *q.v;
    const glm::vec2 uv0(v.extra);
    bool inside[4];
    glm::vec2 local[4], uv[4];
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        // The low bit of `i` is the column and the high bit the row, so the order is top left, top
        // right, bottom left, bottom right. Positions are taken at pixel centres, hence the added
        // 0.5.
        const int px = x + (i & 1), py = y + (i >> 1);
        const glm::vec2 d = glm::vec2(px + 0.5f, py + 0.5f) - q.origin;
        const float u = q.u_x * d.x + q.u_y * d.y, w = q.w_x * d.x + q.w_y * d.y;
        // Besides the quad's own limits this keeps writes within the picture and the band: a block
        // at the last column of an odd width, or at an odd end row, sticks out by one.
        inside[i] = u >= 0.0f && u <= 1.0f && w >= 0.0f && w <= 1.0f && px < size_.x && py < ye;
        any = any || inside[i];
        local[i] = v.local + q.local_x * d.x + q.local_y * d.y;
        uv[i] = uv0 + q.uv_x * d.x + q.uv_y * d.y;
    }
    if (!any) return;
    float sd[4];
    // The distance is needed for all four, even those outside the quad, because the differences
    // below use each of them.
    for (int i = 0; i < 4; ++i) sd[i] = distance<K>(v, local[i], uv[i]);
    // `dx` holds one difference per row and `dy` one per column, so the bottom right fragment uses
    // dx[1] and dy[1]. Their sum is what a shader's fwidth returns.
    const float dx[2] = {std::abs(sd[1] - sd[0]), std::abs(sd[3] - sd[2])};
    const float dy[2] = {std::abs(sd[2] - sd[0]), std::abs(sd[3] - sd[1])};
    for (int i = 0; i < 4; ++i) {
        if (!inside[i]) continue;
        const float fwidth = dx[i >> 1] + dy[i & 1];
        const size_t at = static_cast<size_t>(y + (i >> 1)) * size_.x + x + (i & 1);
        blend(pixels[at], shade<K>(v, local[i], sd[i], fwidth));
    }
}

// The menu backdrop: gradient, sun rays, glow and vignette, opaque; left out where later shapes
// cover it (as under the splash's full-window panel, where the renderer does not draw it either).
void UiRaster::draw_backdrop(const Quad& q, int y0, int y1, std::uint32_t* pixels) const {
    const UiVertex& v = *q.v;
    const glm::vec2 sun(v.extra);
    glm::ivec2 spans[kMaxSpans];
    // Single rows are enough here: nothing in the backdrop needs derivatives, so there are no
    // blocks to keep aligned.
    for (int y = std::max(q.bounds.y, y0); y < std::min(q.bounds.w, y1); ++y) {
        const int n = visible_spans(q, y, 1, q.bounds.x, q.bounds.z, spans);
        for (int span = 0; span < n; ++span) {
            for (int x = spans[span].x; x < spans[span].y; ++x) {
                const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - q.origin;
                const float u = q.u_x * d.x + q.u_y * d.y, w = q.w_x * d.x + q.w_y * d.y;
                if (u < 0.0f || u > 1.0f || w < 0.0f || w > 1.0f) continue;
                const glm::vec2 local = v.local + q.local_x * d.x + q.local_y * d.y;
                const glm::vec2 to_sun = local - sun;
                // Multiplying the angle by 18 gives 18 rays in a full turn, and the smoothstep
                // sharpens the sine wave into bands with soft sides.
                const float rays = smoothstep(
                    0.15f, 0.65f, std::sin(std::atan2(to_sun.y, to_sun.x) * 18.0f) * 0.5f + 0.5f);
                const float fall = std::exp(-glm::length(to_sun) / (v.half.y * 0.9f));
                glm::vec3 col = glm::mix(glm::vec3(v.fill0), glm::vec3(v.fill1),
                                         std::clamp(local.y / v.half.y * 0.5f + 0.5f, 0.0f, 1.0f));
                // Rays are strongest at the sun and never fade out completely: with a line alpha
                // of 0.22 their weight runs from 0.22 down towards 0.077 far away.
                col = glm::mix(col, glm::vec3(v.line), rays * v.line.a * (0.35f + 0.65f * fall));
                // The glow has a weight of 0.55 at the sun and about 0.2 at a distance of 0.45
                // half widths.
                col = glm::mix(col, glm::vec3(1.0f, 0.95f, 0.75f),
                               0.55f * std::exp(-glm::length(to_sun) / (v.half.x * 0.45f)));
                // Dividing by the half size makes the measure 1 at the middle of each side and
                // about 1.41 in the corners, so the darkening follows the window's proportions and
                // is strongest in the corners.
                const float vignette = smoothstep(0.55f, 1.5f, glm::length(local / v.half));
                col = glm::mix(col, glm::vec3(0.3f, 0.1f, 0.0f), 0.4f * vignette);
                // Alpha 1 makes blend() overwrite the pixel, so the flat background does not show
                // through.
                blend(pixels[static_cast<size_t>(y) * size_.x + x], glm::vec4(col, 1.0f));
            }
        }
    }
}

}  // namespace br::render
