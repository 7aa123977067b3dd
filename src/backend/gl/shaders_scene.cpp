// Shaders of the 3D view: lit meshes with soft shadows, glass and effects, the sandy ground, and
// the sky looked up from a cube map.
#include "backend/gl/shaders.hpp"

namespace br::render::shaders {

// Each variant writes its own set of outputs, which must match the inputs kMeshFragment declares
// under the same define; the last set serves SHINY and BLENDED. The shadow lookup point is pushed
// 0.02 along the normal so a surface does not shadow itself. Fog is zero up to 25 units from the
// camera, then grows: at 125 units it is 1 - exp(-0.6), about 0.45. Sunlight wraps past the edge:
// a normal square to the sun still gets 0.2 / 1.2 * 0.9 = 0.15, and none remains at a dot of -0.2.
// a_grain must be of unit length for the across-grain part to come out right.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_surface;
layout(location = 4) in vec3 a_grain;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
uniform mat4 u_light_vp;
uniform vec3 u_camera;
uniform vec3 u_sun_dir;
uniform vec4 u_tint;
out vec3 v_shadow;
out float v_fog;
#if defined(GROUND)
out vec2 v_sand_uv;
#elif defined(DIFFUSE)
out vec3 v_albedo;
out vec3 v_ambient;
out float v_sun;
out vec3 v_grain;  // uv, and how much the grain shows
#else
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_surface;
out vec2 v_grain_uv;
#endif

vec3 sky_light(vec3 n) {
    return mix(vec3(0.78, 0.62, 0.46), vec3(0.62, 0.74, 0.95), n.y * 0.5 + 0.5);
}

void main() {
    vec4 world = u_model * vec4(a_pos, 1.0);
    vec3 normal = normalize(u_normal_matrix * a_normal);
    // The light's projection is orthographic: its coordinates interpolate exactly.
    v_shadow = (u_light_vp * vec4(world.xyz + normal * 0.02, 1.0)).xyz * 0.5 + 0.5;
    v_shadow.z -= 0.0002;  // 2 cm of the light's 100 m depth range
    v_fog = 1.0 - exp(-max(length(world.xyz - u_camera) - 25.0, 0.0) * 0.006);
    // Wood fibres: texture coordinates stretched along the grain, squeezed across it.
    float along = dot(a_pos, a_grain);
    vec2 grain_uv = vec2(along * 0.35, dot(a_pos - a_grain * along, vec3(2.1, 2.3, 2.5)));
#if defined(GROUND)
    v_sand_uv = world.xz;
#elif defined(DIFFUSE)
    v_albedo = a_color.rgb * mix(vec3(1.0), u_tint.rgb, a_surface.z);
    v_ambient = sky_light(normal) * 0.62;
    v_sun = clamp((dot(normal, u_sun_dir) + 0.2) / 1.2, 0.0, 1.0) * 0.9;
    v_grain = vec3(grain_uv, 1.0 - step(0.5, abs(a_surface.x - 1.0)));
#else
    v_world = world.xyz;
    v_normal = normal;
    v_color = a_color;
    v_surface = a_surface;
    v_grain_uv = grain_uv;
#endif
    gl_Position = u_view_proj * world;
}
)";

// The wrapped sun term, the 0.62 sky factor and sky_light repeat those in kMeshVertex, so change
// both together or DIFFUSE things will be lit unlike the rest. GROUND takes u_sun_dir.y as the dot
// product because it assumes a normal pointing straight up. In the last variant v_surface.x picks
// the material: each is_ weight is 1 within half a unit of its number and 0 elsewhere, so mix()
// selects without branching. The highlight is scaled by the shadowed sun, so it vanishes in shade.
// Glow ends as plain albedo without fog, and dust fades where it turns edge-on to the viewer.
const char* const kMeshFragment = R"(
uniform sampler2DShadow u_shadow_map;
uniform sampler2D u_noise;
uniform sampler2D u_sand;
uniform samplerCube u_sky;
uniform vec3 u_camera;
uniform vec3 u_sun_dir;
uniform vec4 u_tint;
uniform vec3 u_fog_color;
in vec3 v_shadow;
in float v_fog;
#if defined(GROUND)
in vec2 v_sand_uv;
#elif defined(DIFFUSE)
in vec3 v_albedo;
in vec3 v_ambient;
in float v_sun;
in vec3 v_grain;
#else
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_surface;
in vec2 v_grain_uv;
#endif
layout(location = 0) out vec4 o_color;

const vec3 kSunColor = vec3(1.0, 0.9, 0.74);

// One hardware-filtered lookup (a 2x2 comparison): soft enough, and cheap. The shadow map keeps
// a lit border, so points outside it read as lit.
float sun_visibility() { return texture(u_shadow_map, v_shadow); }

vec3 sky_light(vec3 n) {
    return mix(vec3(0.78, 0.62, 0.46), vec3(0.62, 0.74, 0.95), n.y * 0.5 + 0.5);
}

void main() {
#if defined(GROUND)
    // Sand baked into a tiling texture; a slow wave breaks up the repeats.
    vec3 albedo = texture(u_sand, v_sand_uv * 0.07).rgb;
    albedo *= 0.96 + 0.06 * sin(v_sand_uv.x * 0.05) * sin(v_sand_uv.y * 0.043);
    float sun = clamp((u_sun_dir.y + 0.2) / 1.2, 0.0, 1.0) * 0.9 * sun_visibility();
    vec3 color = albedo * (sky_light(vec3(0.0, 1.0, 0.0)) * 0.62 + kSunColor * sun);
    o_color = vec4(mix(color, u_fog_color, v_fog), 1.0);
#elif defined(DIFFUSE)
    // Matte and wooden things: lit per vertex, shadow and grain per pixel.
    vec4 grain = texture(u_noise, v_grain.xy);
    vec3 albedo = v_albedo * mix(1.0, 0.86 + 0.2 * grain.b + 0.08 * grain.g, v_grain.z);
    vec3 color = albedo * (v_ambient + kSunColor * v_sun * sun_visibility());
    o_color = vec4(mix(color, u_fog_color, v_fog), 1.0);
#else
    float material = v_surface.x;
    float is_wood = 1.0 - step(0.5, abs(material - 1.0));
    float is_metal = 1.0 - step(0.5, abs(material - 2.0));
    float is_glass = 1.0 - step(0.5, abs(material - 3.0));
    float is_glow = 1.0 - step(0.5, abs(material - 4.0));
    float is_dust = 1.0 - step(0.5, abs(material - 6.0));
    vec3 v = normalize(u_camera - v_world);
    vec3 n = normalize(v_normal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 albedo = v_color.rgb * mix(vec3(1.0), u_tint.rgb, v_surface.z);
    float alpha = v_color.a * u_tint.a;
    vec4 grain = texture(u_noise, v_grain_uv);
    albedo *= mix(1.0, 0.86 + 0.2 * grain.b + 0.08 * grain.g, is_wood);

    float sun = clamp((dot(n, u_sun_dir) + 0.2) / 1.2, 0.0, 1.0) * sun_visibility();
    vec3 light = sky_light(n) * 0.62 + kSunColor * sun * 0.9;
    float gloss = v_surface.y;
    vec3 h = normalize(u_sun_dir + v);
    // exp2(k (x - 1)) is close to pow(x, k) near the highlight, and one instruction cheaper.
    float highlight = exp2(mix(11.0, 230.0, gloss) * (dot(n, h) - 1.0)) * gloss * sun;
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float fresnel = (1.0 - facing) * (1.0 - facing) * (1.0 - facing);
#if defined(BLENDED)
    vec3 env = texture(u_sky, reflect(-v, n)).rgb;
#else
    vec3 r = reflect(-v, n);  // a sky-to-sand gradient is reflection enough for metal
    vec3 env = mix(vec3(0.92, 0.74, 0.52), mix(vec3(1.0, 0.9, 0.75), vec3(0.35, 0.6, 0.95), r.y), step(0.0, r.y));
#endif
    vec3 color = albedo * light;
    // Metal: tinted reflections of the sky.
    color = mix(color, albedo * (light * 0.55 + env * 0.5), is_metal);
    highlight *= 1.0 + 1.5 * is_metal + 2.0 * is_glass;
#if defined(BLENDED)
    // Glass: see-through body, bright rim, a window-like streak down the side.
    vec3 side = normalize(cross(vec3(0.0, 1.0, 0.0), v));
    float streak = smoothstep(0.42, 0.55, dot(n, side)) * smoothstep(0.85, 0.7, dot(n, side));
    // Deep colour that dims what is behind it, plus bright reflections on top.
    vec3 glass = albedo * (light * 0.5 + 0.16) + env * fresnel * 0.8 + vec3(streak * 0.7);
    color = mix(color, glass, is_glass);
    alpha = mix(alpha, clamp(alpha + fresnel * 0.5 + streak * 0.45, 0.0, 1.0), is_glass);
    alpha *= mix(1.0, pow(facing, 1.2), is_dust);
#endif
    color += vec3(1.0, 0.95, 0.85) * highlight + vec3(1.0, 0.85, 0.6) * fresnel * 0.08;
    color = mix(color, albedo, is_glow);
    o_color = vec4(mix(color, u_fog_color, v_fog * (1.0 - is_glow)), alpha);
#endif
}
)";

// Reads only the position, and applies the model matrix and then the light's, as kMeshVertex does
// for its lookup. Both must be given the same u_light_vp, or shadows slide away from their
// casters. The offsets against self-shadowing are applied at lookup and not here, so the map holds
// true depths.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_pos;
uniform mat4 u_model;
uniform mat4 u_light_vp;
void main() { gl_Position = u_light_vp * (u_model * vec4(a_pos, 1.0)); }
)";

// Empty because only depth is wanted, and the rasteriser writes that by itself. Nothing is
// discarded, so a caster's colour or transparency has no effect on its shadow.
const char* const kShadowFragment = R"(
void main() {}
)";

// Vertex indices 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3): one triangle that covers
// the whole screen without a vertex buffer or a diagonal seam. Its depth lands exactly on the far
// plane, so against a depth buffer cleared to 1 the test must accept equal values; GL_LESS would
// reject the whole sky. Subtracting u_camera * far.w, and not dividing by far.w, keeps the ray
// usable even when far.w is close to zero.
const char* const kSkyVertex = R"(
uniform mat4 u_inv_view_proj;
uniform vec3 u_camera;
out vec3 v_dir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The view ray, unnormalised: linear across the screen, so it can be interpolated.
    vec4 far = u_inv_view_proj * vec4(p, 1.0, 1.0);
    v_dir = far.xyz - u_camera * far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// A cube map lookup depends only on the direction, so v_dir needs no normalising after
// interpolation. No fog is added here, since the bake has already painted the fog colour below the
// horizon.
const char* const kSkyFragment = R"(
uniform samplerCube u_sky;
in vec3 v_dir;
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(texture(u_sky, v_dir).rgb, 1.0); }
)";

}  // namespace br::render::shaders
