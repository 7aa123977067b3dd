// CPU rasterising of UI shapes: signed distances, gradients, borders and soft edges as in the UI
// fragment shader, blended like the renderer's alpha blending into premultiplied pixels.
#include "art/shape_raster.hpp"

#include <algorithm>
#include <cmath>

#include "art/shape_distance.hpp"

namespace br::render {

namespace {

using cpu::sd_box;
using cpu::sd_star;
using cpu::sd_triangle;
using cpu::smoothstep;

// Turns a batch of shapes into an image in plain C++. rasterize checks the whole batch, then
// passes the four vertices of each shape in batch order to draw_quad, which visits the covered
// pixels, gets a signed distance and a colour for each and blends it into a float buffer shared by
// the shapes. That buffer stays premultiplied until the last shape is in; then rasterize divides
// by alpha and converts to bytes. Shape parameters come from a quad's first vertex, the other
// vertices giving only position and local coordinates.
float distance(const UiVertex& v, glm::vec2 local) {
    // The kind is stored as a float, so 0.5 is added before truncating: 1.9999 becomes 2, not 1.
    switch (static_cast<ShapeKind>(static_cast<int>(v.shape.x + 0.5f))) {
        case ShapeKind::Star:
            return sd_star(local, v.half.x, v.extra.w);
        case ShapeKind::Triangle:
            return sd_triangle(local, v.half);
        default:
            return sd_box(local, v.half, v.shape.y);
    }
}

// The shader's colour for one fragment at `local`, `aa` being its anti-aliasing width.
glm::vec4 shade_fragment(const UiVertex& v, glm::vec2 local, float sd, float aa) {
    const float border = v.shape.z, soft = v.shape.w, mode = v.extra.z;
    // Maps -half..half to 0..1, so the top edge gives 0, the centre 0.5 and the bottom edge 1.
    const float t_vertical = local.y / v.half.y * 0.5f + 0.5f;
    const float t_radial = glm::length(local / v.half);
    const float t_horizontal = local.x / v.half.x * 0.5f + 0.5f;
    const float t = mode < 0.5f ? t_vertical : (mode < 1.5f ? t_radial : t_horizontal);
    glm::vec4 color = glm::mix(v.fill0, v.fill1, std::clamp(t, 0.0f, 1.0f));
    const float edge = std::max(aa, soft);
    // Coverage is one half exactly on the outline: with edge 1 it is 1 at sd -1, 0.5 at 0 and 0 at
    // 1.
    const float coverage = 1.0f - smoothstep(-edge, edge, sd);
    // The border lies inside the outline. With border 3 and aa 1 the line colour fades in from sd
    // -4 to -2. The threshold keeps borderless shapes from getting a thin line at the edge.
    if (border >= 0.001f) {
        color = glm::mix(color, v.line, smoothstep(-border - aa, -border + aa, sd));
    }
    return {glm::vec3(color), color.a * coverage};
}

// One quad: its screen rectangle is a parallelogram from corner 0 along corners 1 and 3.
void draw_quad(const UiVertex* q, int width, int height, std::vector<glm::vec4>& premul) {
    const glm::vec2 origin = q[0].pos, du = q[1].pos - q[0].pos, dv = q[3].pos - q[0].pos;
    const float det = du.x * dv.y - du.y * dv.x;
    // A quad without area has no inverse mapping, and everything below divides by det.
    if (std::abs(det) < 1e-6f) return;
    const glm::vec2 lu = q[1].local - q[0].local, lv = q[3].local - q[0].local;
    // Local coordinates change by these amounts for one pixel to the right or down.
    const glm::vec2 per_x = (lu * dv.y - lv * du.y) / det, per_y = (lv * du.x - lu * dv.x) / det;
    float lo_x = origin.x, hi_x = origin.x, lo_y = origin.y, hi_y = origin.y;
    for (int i = 1; i < 4; ++i) {
        lo_x = std::min(lo_x, q[i].pos.x), hi_x = std::max(hi_x, q[i].pos.x);
        lo_y = std::min(lo_y, q[i].pos.y), hi_y = std::max(hi_y, q[i].pos.y);
    }
    // The pixel range is half open and clipped to the picture: an extent of 2.3 to 5.2 visits
    // pixels 2 to 5.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo_x)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(hi_x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo_y)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(hi_y)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - origin;
            // Solves d = u * du + w * dv for the pixel centre; a rotated quad leaves bounding box
            // pixels with u or w outside 0..1, skipped next.
            const float u = (d.x * dv.y - d.y * dv.x) / det, w = (du.x * d.y - du.y * d.x) / det;
            if (u < 0.0f || u > 1.0f || w < 0.0f || w > 1.0f) continue;
            const glm::vec2 local = q[0].local + lu * u + lv * w;
            const float sd = distance(q[0], local);
            // Change of the distance over one pixel right plus one pixel down. Beside a straight
            // upright edge that is 1 + 0, giving a width of 0.75. The floor of 0.001 keeps
            // smoothstep from dividing by zero where the distance is flat.
            const float fw = std::abs(distance(q[0], local + per_x) - sd) +
                             std::abs(distance(q[0], local + per_y) - sd);
            const glm::vec4 c = shade_fragment(q[0], local, sd, std::max(fw * 0.75f, 0.001f));
            glm::vec4& dst = premul[static_cast<size_t>(y) * width + x];
            dst = glm::vec4(glm::vec3(c) * c.a, c.a) + dst * (1.0f - c.a);
        }
    }
}

// Clamps before scaling so the cast can't wrap; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool rasterize(const UiBatch& batch, int width, int height, RgbaImage& out, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "picture size must be positive";
        return false;
    }
    // Runs before anything is drawn, so a refused batch leaves `out` untouched.
    for (size_t s = 0; s < batch.shape_count(); ++s) {
        const ShapeKind kind = batch.kind_of(s);
        if (kind == ShapeKind::Glyph || kind == ShapeKind::Backdrop) {
            error = "shape " + std::to_string(s) + ": text and backdrops need the GL renderer";
            return false;
        }
    }
    std::vector<glm::vec4> premul(static_cast<size_t>(width) * height, glm::vec4(0.0f));
    for (size_t s = 0; s < batch.shape_count(); ++s) {
        draw_quad(&batch.vertices()[s * 4], width, height, premul);
    }
    out.width = width;
    out.height = height;
    out.pixels.resize(premul.size() * 4);
    for (size_t i = 0; i < premul.size(); ++i) {
        const glm::vec4& p = premul[i];
        // Undoes the premultiplication: 0.25 at alpha 0.5 becomes 0.5. Fully clear pixels become
        // black instead of dividing by zero.
        const glm::vec3 straight = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
        for (int k = 0; k < 3; ++k) out.pixels[i * 4 + k] = to_byte(straight[k]);
        out.pixels[i * 4 + 3] = to_byte(p.a);
    }
    return true;
}

}  // namespace br::render
