// The UI shader: every quad is a shape given by a signed distance (rounded box, star, triangle,
// font glyph), with gradient fill, border and soft edges; the menu backdrop is one quad too. One
// source for every kind, built once per kind with KIND defined.
#include "backend/gl/shaders.hpp"

namespace br::render::shaders {

const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_half;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_fill0;
layout(location = 5) in vec4 a_fill1;
layout(location = 6) in vec4 a_line;
layout(location = 7) in vec4 a_extra;
uniform vec4 u_xform;
out vec2 v_local;
out vec2 v_half;
out vec4 v_shape;
out vec4 v_fill0;
out vec4 v_fill1;
out vec4 v_line;
out vec4 v_extra;
void main() {
    v_local = a_local;
    v_half = a_half;
    v_shape = a_shape;
    v_fill0 = a_fill0;
    v_fill1 = a_fill1;
    v_line = a_line;
    v_extra = a_extra;
    gl_Position = vec4(a_pos * u_xform.xy + u_xform.zw, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
uniform sampler2D u_font;
// 0 box, 1 star, 2 glyph, 3 triangle, 4 backdrop: a constant, so the compiler keeps only that
// kind's branch (the software rasteriser would otherwise run every kind's maths for each pixel).
// -1 is the outlines (box, star, triangle) in one program, each quad saying which it is.
#if KIND < 0
#define kKind int(v_shape.x + 0.5)
#else
const int kKind = KIND;
#endif
in vec2 v_local;
in vec2 v_half;
in vec4 v_shape;   // kind, corner radius, border width, softness
in vec4 v_fill0;
in vec4 v_fill1;
in vec4 v_line;
in vec4 v_extra;   // glyph uv, gradient mode, shape parameter
layout(location = 0) out vec4 o_color;

float sd_box(vec2 p, vec2 b, float r) {
    r = min(r, min(b.x, b.y));
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float sd_star(vec2 p, float r, float inner) {
    const float k = 0.6283185;  // pi / 5
    p.y = -p.y;                 // y grows downwards in the UI; the star points up
    float a = atan(p.x, p.y);
    float seg = mod(a + k, 2.0 * k) - k;
    vec2 q = length(p) * vec2(abs(sin(seg)), cos(seg));
    vec2 tip = vec2(0.0, r);
    vec2 valley = vec2(sin(k), cos(k)) * r * inner;
    vec2 e = valley - tip;
    vec2 w = q - tip;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * h);
    float side = e.x * w.y - e.y * w.x;
    return side < 0.0 ? -d : d;
}

float sd_triangle(vec2 p, vec2 half_size) {
    // Isosceles, apex at the top of the box, base at the bottom (y down).
    vec2 q = vec2(half_size.x, 2.0 * half_size.y);
    p.y = p.y + half_size.y;
    p.x = abs(p.x);
    vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
    vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
    float s = -sign(q.y);
    vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
    return -sqrt(d.x) * sign(d.y);
}

void main() {
    float radius = v_shape.y, border = v_shape.z, soft = v_shape.w;
#if KIND >= 0
    if (kKind == 4) {
    // Menu backdrop in one pass: gradient, turning sun rays, a glow and a vignette.
    vec2 d = v_local - v_extra.xy;
    float rays = smoothstep(0.15, 0.65, sin(atan(d.y, d.x) * 18.0) * 0.5 + 0.5);
    float fall = exp(-length(d) / (v_half.y * 0.9));
    vec3 col = mix(v_fill0.rgb, v_fill1.rgb, clamp(v_local.y / v_half.y * 0.5 + 0.5, 0.0, 1.0));
    col = mix(col, v_line.rgb, rays * v_line.a * (0.35 + 0.65 * fall));
    col = mix(col, vec3(1.0, 0.95, 0.75), 0.55 * exp(-length(d) / (v_half.x * 0.45)));
    float vignette = smoothstep(0.55, 1.5, length(v_local / v_half));
    o_color = vec4(mix(col, vec3(0.3, 0.1, 0.0), 0.4 * vignette), 1.0);
        return;
    }
#endif
    float sd;
    if (kKind == 1) {
        sd = sd_star(v_local, v_half.x, v_extra.w);
#if KIND >= 0
    } else if (kKind == 2) {
        sd = (0.5 - texture(u_font, v_extra.xy).r) * v_extra.w;
#endif
    } else if (kKind == 3) {
        sd = sd_triangle(v_local, v_half);
    } else {
        sd = sd_box(v_local, v_half, radius);
    }
    float aa = max(fwidth(sd) * 0.75, 0.001);
    float mode = v_extra.z;
    float t_vertical = v_local.y / v_half.y * 0.5 + 0.5;
    float t_radial = length(v_local / v_half);
    float t_horizontal = v_local.x / v_half.x * 0.5 + 0.5;
    float t = mix(t_vertical, mix(t_radial, t_horizontal, step(1.5, mode)), step(0.5, mode));
    vec4 color = mix(v_fill0, v_fill1, clamp(t, 0.0, 1.0));
    float edge = max(aa, soft);
    float coverage;
#if KIND >= 0
    if (kKind == 2) {
        // Text: the outline grows outwards from the glyph.
        coverage = 1.0 - smoothstep(-edge, edge, sd - border);
        color = mix(color, v_line, smoothstep(-aa, aa, sd) * step(0.001, border));
    } else
#endif
    {
        coverage = 1.0 - smoothstep(-edge, edge, sd);
        color = mix(color, v_line, smoothstep(-border - aa, -border + aa, sd) * step(0.001, border));
    }
    o_color = vec4(color.rgb, color.a * coverage);
}
)";

// The whole window as one rectangle (two triangles), from the vertex index alone. A view drawn
// with its top row first is read upside down.
const char* const kLayerVertex = R"(
out vec2 v_uv;
out vec2 v_scene_uv;
void main() {
    v_uv = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_scene_uv = SCENE_ROWS_FROM_TOP != 0 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv;
    gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The layer holds the UI with its colours already multiplied by their coverage, as blending the
// shapes one by one onto the view would have left them: the view shows through by 1 - alpha.
// WITH_LAYER 0 is the view alone, for the tiles the UI leaves empty: there the layer is zero, so
// the view comes out exactly as the blend would have left it.
const char* const kLayerFragment = R"(
uniform sampler2D u_layer;
uniform sampler2D u_scene;
in vec2 v_uv;
in vec2 v_scene_uv;
layout(location = 0) out vec4 o_color;
void main() {
#if WITH_SCENE && WITH_LAYER
    vec4 ui = texture(u_layer, v_uv);
    vec4 scene = texture(u_scene, v_scene_uv);
    o_color = ui + scene * (1.0 - ui.a);
#elif WITH_SCENE
    o_color = texture(u_scene, v_scene_uv);
#else
    o_color = texture(u_layer, v_uv);
#endif
}
)";

}  // namespace br::render::shaders
