// The sky painted once into a cube map: gradient, sun and glow, fair-weather clouds, far mesas and
// nearer hills on the horizon, haze below it.
#include "backend/gl/shaders.hpp"

namespace br::render::shaders {

// The same oversized triangle as in kSkyVertex, drawn once for each face. It passes nothing on:
// the fragment shader works out its direction from gl_FragCoord, so the viewport must start at
// (0,0) and be u_size texels square, or the faces will not join up.
const char* const kSkyBakeVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Layers are painted back to front, each over the last, so their order matters: clouds may veil
// the sun, hills hide the mesas' feet, and the fog colour covers all below the horizon. u_sun_dir
// must be of unit length, as the sun's disc is the narrow range of cosines above 0.9988. Adding
// 0.12 to dir.y keeps the cloud coordinates finite near the horizon. ring_noise samples around a
// circle, so the skyline has no seam where the angle wraps. Hills reach at most 0.006 + 0.024 +
// 0.004 = 0.034, and both heights stay above zero, so the divisions are sound.
const char* const kSkyBakeFragment = R"(
uniform int u_face;
uniform float u_size;
uniform vec3 u_sun_dir;
uniform vec3 u_fog_color;
layout(location = 0) out vec4 o_color;

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float vnoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x),
               mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}
float ring_noise(float az, float freq, float seed) {
    return vnoise(vec2(cos(az), sin(az)) * freq + seed);
}

// The direction a cube-map texel stands for (the GL face layout).
vec3 face_direction() {
    vec2 st = gl_FragCoord.xy / u_size * 2.0 - 1.0;
    if (u_face == 0) return vec3(1.0, -st.y, -st.x);
    if (u_face == 1) return vec3(-1.0, -st.y, st.x);
    if (u_face == 2) return vec3(st.x, 1.0, st.y);
    if (u_face == 3) return vec3(st.x, -1.0, -st.y);
    if (u_face == 4) return vec3(st.x, -st.y, 1.0);
    return vec3(-st.x, -st.y, -1.0);
}

const vec3 kHorizon = vec3(1.0, 0.87, 0.68);
const vec3 kZenith = vec3(0.30, 0.58, 0.93);

void main() {
    vec3 dir = normalize(face_direction());
    float e = clamp(dir.y, 0.0, 1.0);
    vec3 col = mix(kHorizon, kZenith, smoothstep(0.0, 1.0, pow(e, 0.45)));
    float s = max(dot(dir, u_sun_dir), 0.0);
    col += vec3(1.0, 0.75, 0.45) * (pow(s, 10.0) * 0.35 + pow(s, 90.0) * 0.4);
    col = mix(col, vec3(1.0, 0.98, 0.86), smoothstep(0.9988, 0.9993, s));
    if (dir.y > 0.0) {
        vec2 uv = dir.xz / (dir.y + 0.12) * 1.6;
        float c = vnoise(uv) * 0.55 + vnoise(uv * 2.3 + 7.0) * 0.3 + vnoise(uv * 5.1) * 0.15;
        float cover = smoothstep(0.56, 0.78, c) * smoothstep(0.02, 0.2, dir.y);
        float shade = 0.9 + 0.1 * vnoise(uv * 3.0 + 2.0);
        col = mix(col, vec3(1.0, 0.98, 0.95) * shade, cover * 0.85);
    }
    float az = atan(dir.x, dir.z);
    float mesa = 0.012 + 0.055 * smoothstep(0.5, 0.56, ring_noise(az, 2.2, 3.0))
               + 0.006 * ring_noise(az, 30.0, 1.0);
    float hill = 0.006 + 0.024 * ring_noise(az, 5.0, 11.0) + 0.004 * ring_noise(az, 25.0, 5.0);
    if (dir.y < mesa) col = mix(vec3(0.86, 0.58, 0.5), kHorizon, 0.45 + 0.3 * (1.0 - dir.y / mesa));
    if (dir.y < hill) col = mix(vec3(0.82, 0.56, 0.38), vec3(0.9, 0.7, 0.5), 1.0 - dir.y / hill);
    if (dir.y < 0.0) col = u_fog_color;
    o_color = vec4(col, 1.0);
}
)";

}  // namespace br::render::shaders
