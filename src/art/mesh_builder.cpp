// Primitive shapes for the mesh builder; every triangle is wound so its face normal points
// outwards.
#include "art/mesh_builder.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace br::render {

// Turns simple shapes into one indexed triangle mesh, with the current transform and paint baked
// into each vertex. Shapes add their corners through vertex() and then join them with face(),
// which settles the winding from the stored normals, so those normals must already point outwards.
// Transforms nest: a pushed one acts inside those already on the stack. finish() reorders the
// triangles, computes the bounds and hands the mesh over, leaving the builder without geometry but
// with its transforms and paint.
void MeshBuilder::push(const glm::mat4& transform) {
    stack_.push_back(stack_.back() * transform);
}

void MeshBuilder::pop() {
    // The last entry stays, so a surplus pop() does nothing and back() remains valid for push()
    // and vertex().
    if (stack_.size() > 1) stack_.pop_back();
}

std::uint32_t MeshBuilder::vertex(glm::vec3 pos, glm::vec3 normal) {
    const glm::mat4& m = stack_.back();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
    // with scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized. The
    // transform must be invertible.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(m)));
    Vertex v;
    v.pos = glm::vec3(m * glm::vec4(pos, 1.0f));
    const glm::vec3 n = normal_matrix * normal;
    v.normal = glm::length(n) > 1e-8f ? glm::normalize(n) : glm::vec3(0, 1, 0);
    v.color = paint.color;
    v.surface = glm::vec3(static_cast<float>(paint.material), paint.gloss, paint.tint);
    // Grain is a direction along the material, not a normal, so it takes the plain matrix.
    const glm::vec3 g = glm::mat3(m) * paint.grain;
    v.grain = glm::length(g) > 1e-8f ? glm::normalize(g) : glm::vec3(0, 1, 0);
    mesh_.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::face(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = mesh_.vertices[a];
    const Vertex& vb = mesh_.vertices[b];
    const Vertex& vc = mesh_.vertices[c];
    const glm::vec3 winding = glm::cross(vb.pos - va.pos, vc.pos - va.pos);
    // The cross product is twice the triangle's area in length. Only the indices are skipped; the
    // vertices stay, so numbers already handed out remain right.
    if (glm::dot(winding, winding) < 1e-16f) return;  // degenerate (a cone tip, a zero radius)
    const glm::vec3 normal = va.normal + vb.normal + vc.normal;
    // Only the sign matters, so the summed normals need no normalizing. Swapping two corners
    // reverses the winding, which lets callers list corners either way round and keeps mirrored
    // transforms right.
    if (glm::dot(winding, normal) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // The facing follows the order of the corners. The first three must not lie on one line, and
    // `d` must lie in their plane, as it shares their normal.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const std::uint32_t i0 = vertex(a, n), i1 = vertex(b, n), i2 = vertex(c, n), i3 = vertex(d, n);
    face(i0, i1, i2);
    face(i0, i2, i3);
}

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // C++ leaves the order of these calls open, so the numbering may vary, but each argument still
    // gets its own corner.
    face(vertex(a, n), vertex(b, n), vertex(c, n));
}

void MeshBuilder::box(glm::vec3 center, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 keep_grain = paint.grain;
    // The grain runs along the longest side, so a post of (0.2, 2, 0.2) gets it along y. Ties go
    // to x, then y.
    const int long_axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    paint.grain = glm::vec3(0.0f);
    paint.grain[long_axis] = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            glm::vec3 corners[4];
            // The signs walk round the face, so triangles 0-1-2 and 0-2-3 cover it without
            // overlap. Each face has its own four vertices, which keeps the edges hard.
            const float us[4] = {-1, 1, 1, -1}, ws[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p = center;
                p[axis] += sign * h[axis];
                p[u] += us[k] * h[u];
                p[w] += ws[k] * h[w];
                corners[k] = p;
            }
            const std::uint32_t i0 = vertex(corners[0], n), i1 = vertex(corners[1], n);
            const std::uint32_t i2 = vertex(corners[2], n), i3 = vertex(corners[3], n);
            face(i0, i1, i2);
            face(i0, i2, i3);
        }
    }
    paint.grain = keep_grain;
}

void MeshBuilder::frustum(glm::vec3 base, float r_bottom, float r_top, float height, int segments) {
    std::vector<glm::vec2> profile;
    // With a bottom radius the first point is the centre of the cap, so the side is points 1 and
    // 2; a cone standing on its tip has no such point, and the side is points 0 and 1.
    if (r_bottom > 0) profile.push_back({0.0f, 0.0f});
    profile.push_back({r_bottom, 0.0f});
    profile.push_back({r_top, height});
    if (r_top > 0) profile.push_back({0.0f, height});
    // Hard edges at the rims: build the side and the caps as separate lathes.
    lathe({profile[r_bottom > 0 ? 1 : 0], profile[r_bottom > 0 ? 2 : 1]}, segments, base);
    // The order of the points sets the facing: outwards from the axis gives a normal pointing
    // down, and inwards, as for the top cap, one pointing up.
    if (r_bottom > 0) lathe({{0.0f, 0.0f}, {r_bottom, 0.0f}}, segments, base);
    if (r_top > 0) lathe({{r_top, height}, {0.0f, height}}, segments, base);
}

void MeshBuilder::sphere(glm::vec3 center, float radius, int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        // The profile climbs from the lower pole to the upper one, the direction in which lathe()
        // gets outward normals. With four rings, i = 2 is the equator.
        profile.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    lathe(profile, segments, center);
}

void MeshBuilder::shaded_triangle(const glm::vec3 (&p)[3], const glm::vec4 (&colors)[3]) {
    const glm::vec3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
    const glm::vec4 keep = paint.color;
    // Each side gets its own vertices with opposite normals, and face() winds the second to match.
    // The colour goes through `paint` because vertex() reads it there, and is put back afterwards.
    for (float side : {1.0f, -1.0f}) {
        std::uint32_t idx[3];
        for (int k = 0; k < 3; ++k) {
            paint.color = colors[k];
            idx[k] = vertex(p[k], n * side);
        }
        face(idx[0], idx[1], idx[2]);
    }
    paint.color = keep;
}

void MeshBuilder::lathe(const std::vector<glm::vec2>& profile, int segments, glm::vec3 base,
                        int ridges, float ridge_depth) {
    const size_t n = profile.size();
    if (n < 2 || segments < 3) return;
    // Profile normals: perpendicular to the neighbouring segments, pointing away from the axis.
    std::vector<glm::vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 prev = profile[i > 0 ? i - 1 : i], next = profile[i + 1 < n ? i + 1 : i];
        const glm::vec2 t = next - prev;
        // A profile that climbs, t = (0, 1), gives (1, 0), away from the axis, so outer walls must
        // be listed from bottom to top. End points use their single neighbour.
        glm::vec2 nrm(t.y, -t.x);
        if (glm::length(nrm) < 1e-9f) nrm = glm::vec2(1, 0);
        normals[i] = glm::normalize(nrm);
    }
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    // The last column repeats the first at a full turn, so the faces below can use s + 1 without
    // wrapping.
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(a), sn = std::sin(a);
        const float k = static_cast<float>(ridges);
        // The radius is full at angle 0 and least halfway between ridges: 8 ridges of depth 0.1
        // give 0.9 at 22.5 degrees. With no ridges it stays 1. The depth must stay below 1, since
        // the next line divides by this factor.
        const float flute = 1.0f - ridge_depth * (0.5f - 0.5f * std::cos(k * a));
        const float slope = -ridge_depth * 0.5f * k * std::sin(k * a) / flute;  // d(ln r)/da
        const glm::vec3 radial(c, 0.0f, sn), around(-sn, 0.0f, c);
        for (size_t i = 0; i < n; ++i) {
            const float r = profile[i].x * flute;
            const glm::vec3 p = base + glm::vec3(r * c, profile[i].y, r * sn);
            // Where the radius changes with the angle, the surface no longer faces straight out,
            // so the normal leans against the slope.
            const glm::vec3 side = glm::normalize(radial - slope * around);
            vertex(p, side * normals[i].x + glm::vec3(0.0f, normals[i].y, 0.0f));
        }
    }
    const auto at = [&](int s, size_t i) {
        // Vertices lie column by column: with three profile points, column 2, point 1 is first +
        // 7.
        return first + static_cast<std::uint32_t>(static_cast<size_t>(s) * n + i);
    };
    for (int s = 0; s < segments; ++s) {
        for (size_t i = 0; i + 1 < n; ++i) {
            face(at(s, i), at(s + 1, i), at(s + 1, i + 1));
            face(at(s, i), at(s + 1, i + 1), at(s, i + 1));
        }
    }
}

void MeshBuilder::prism(const std::vector<glm::vec2>& polygon, float depth) {
    const size_t n = polygon.size();
    if (n < 3) return;
    const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
    for (float z : {z0, z1}) {
        const glm::vec3 nrm(0, 0, z > 0 ? 1.0f : -1.0f);
        const std::uint32_t center = vertex(glm::vec3(polygon[0], z), nrm);
        // Each cap is a fan from corner 0, which fits a convex polygon; a notch would be covered
        // over.
        for (size_t i = 1; i + 1 < n; ++i) {
            face(center, vertex(glm::vec3(polygon[i], z), nrm),
                 vertex(glm::vec3(polygon[i + 1], z), nrm));
        }
    }
    glm::vec2 centroid(0.0f);
    for (const glm::vec2& p : polygon) centroid += p / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % n];
        glm::vec2 out(b.y - a.y, a.x - b.x);
        // The normal is flipped if it points towards the centroid, so the polygon may run either
        // way round. Neighbouring corners must differ, or the edge has no direction to normalize.
        if (glm::dot(out, (a + b) * 0.5f - centroid) < 0) out = -out;
        const glm::vec3 nrm(glm::normalize(out), 0.0f);
        const std::uint32_t i0 = vertex({a, z0}, nrm), i1 = vertex({b, z0}, nrm);
        const std::uint32_t i2 = vertex({b, z1}, nrm), i3 = vertex({a, z1}, nrm);
        face(i0, i1, i2);
        face(i0, i2, i3);
    }
}

MeshData MeshBuilder::finish() {
    // Nearest triangles first for the usual view (from the shooter, along +z, looking a little
    // down), so the depth test skips most of what lies behind them.
    const glm::vec3 view = glm::normalize(glm::vec3(0.0f, -0.3f, 1.0f));
    std::vector<std::pair<float, size_t>> order;
    for (size_t t = 0; t + 2 < mesh_.indices.size(); t += 3) {
        // The sum is three times the triangle's centre; the factor is the same for all, so the
        // order is unaffected.
        const glm::vec3 c = mesh_.vertices[mesh_.indices[t]].pos +
                            mesh_.vertices[mesh_.indices[t + 1]].pos +
                            mesh_.vertices[mesh_.indices[t + 2]].pos;
        order.emplace_back(glm::dot(c, view), t);
    }
    // Triangles at equal depth keep the order in which they were built, so the same calls give the
    // same mesh.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint32_t> sorted;
    sorted.reserve(mesh_.indices.size());
    for (const auto& [key, t] : order) {
        sorted.insert(sorted.end(), mesh_.indices.begin() + static_cast<std::ptrdiff_t>(t),
                      mesh_.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    mesh_.indices = std::move(sorted);
    mesh_.compute_bounds();
    MeshData out = std::move(mesh_);
    // A moved-from mesh has no promised contents, so it is replaced to let the next shape start
    // empty.
    mesh_ = MeshData{};
    return out;
}

}  // namespace br::render
