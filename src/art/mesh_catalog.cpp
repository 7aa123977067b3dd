// Mesh names to builders, with how each is blended; plus the unit primitives for generic props.
#include "art/mesh_catalog.hpp"

#include <cmath>
#include <map>

#include <glm/gtc/constants.hpp>

#include "art/mesh_palette.hpp"

namespace br::render {

namespace {

// Neutral light grey so the instance colour decides the look.
void primitive_paint(MeshBuilder& b) {
    // Paint applies to the primitives added after it is set, so each builder below calls this
    // before adding its shape. The last value is the tint: at 1 the mesh follows the instance
    // colour, where 0 would keep this grey.
    b.paint = Paint{{0.92f, 0.92f, 0.92f, 1.0f}, Material::Matte, 0.3f, 1.0f};
}

// A plain function pointer stands for the mesh, so looking up an entry or listing the names builds
// no geometry.
struct Entry {
    Blend blend;
    bool casts_shadow;
    MeshData (*build)();
};

const std::map<std::string, Entry>& catalog() {
    // Filled on the first call and kept until the program ends, so references into it stay valid.
    // A name used as a key twice would keep only its first entry.
    static const std::map<std::string, Entry> entries = {
        {"bottle", {Blend::Glass, true, make_bottle}},
        {"bottle_shard", {Blend::Glass, false, make_bottle_shard}},
        {"glass_burst", {Blend::Glass, false, make_glass_burst}},
        {"muzzle_flash", {Blend::Additive, false, make_muzzle_flash}},
        {"impact_puff", {Blend::Soft, false, make_impact_puff}},
        {"break_flash", {Blend::Additive, false, make_break_flash}},
        {"glass_dust", {Blend::Soft, false, make_glass_dust}},
        {"crate", {Blend::Opaque, true, make_crate}},
        {"crate_plank", {Blend::Opaque, true, make_crate_plank}},
        {"barrel", {Blend::Opaque, true, make_barrel}},
        {"shelf", {Blend::Opaque, true, make_shelf}},
        {"table", {Blend::Opaque, true, make_table}},
        {"turntable", {Blend::Opaque, true, make_turntable}},
        {"launcher", {Blend::Opaque, true, make_launcher}},
        {"target", {Blend::Opaque, true, make_target}},
        {"wooden_letter", {Blend::Opaque, true, make_wooden_letter}},
        {"figure", {Blend::Opaque, true, make_figure}},
        {"stage", {Blend::Opaque, true, make_stage}},
        {"fence", {Blend::Opaque, true, make_fence}},
        {"cactus", {Blend::Opaque, true, make_cactus}},
        {"rock", {Blend::Opaque, true, make_rock}},
        {"saloon", {Blend::Opaque, true, make_saloon}},
        {"gun_pistol", {Blend::Opaque, false, make_gun_pistol}},
        {"gun_heavy_pistol", {Blend::Opaque, false, make_gun_heavy_pistol}},
        {"gun_pump", {Blend::Opaque, false, make_gun_pump}},
        {"gun_rifle", {Blend::Opaque, false, make_gun_rifle}},
        {"box", {Blend::Opaque, true, make_unit_box}},
        {"sphere", {Blend::Opaque, true, make_unit_sphere}},
        {"cylinder", {Blend::Opaque, true, make_unit_cylinder}},
        {"capsule", {Blend::Opaque, true, make_unit_capsule}},
        {"plane", {Blend::Opaque, true, make_unit_plane}},
    };
    return entries;
}

}  // namespace

MeshData make_unit_box() {
    MeshBuilder b;
    primitive_paint(b);
    b.box(glm::vec3(0.0f), glm::vec3(1.0f));
    return b.finish();
}

MeshData make_unit_sphere() {
    MeshBuilder b;
    primitive_paint(b);
    b.sphere(glm::vec3(0.0f), 0.5f, 28, 16);
    return b.finish();
}

MeshData make_unit_cylinder() {
    MeshBuilder b;
    primitive_paint(b);
    // The base sits half the height below the origin, which centres the cylinder: y runs from -0.5
    // to 0.5.
    b.cylinder({0.0f, -0.5f, 0.0f}, 0.5f, 1.0f, 28);
    return b.finish();
}

MeshData make_unit_capsule() {
    MeshBuilder b;
    primitive_paint(b);
    // The outline runs from the bottom pole up to the top one, as (radius, y) points to be
    // revolved round the y axis.
    std::vector<glm::vec2> profile;
    const int cap = 8;
    for (int i = 0; i <= cap; ++i) {
        // Bottom cap: the angle goes from 0 to 90 degrees, so the points go from (0, -1) at the
        // pole to (0.5, -0.5) at the rim.
        const float a = glm::half_pi<float>() * static_cast<float>(i) / cap;
        profile.push_back({0.5f * std::sin(a), -0.5f - 0.5f * std::cos(a)});
    }
    // The top cap starts at (0.5, 0.5), so the step from the last bottom point makes the straight
    // side. It ends at the pole, y = 1, for a total height of 2.
    for (int i = 0; i <= cap; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / cap;
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    b.lathe(profile, 28);
    return b.finish();
}

MeshData make_unit_plane() {
    MeshBuilder b;
    primitive_paint(b);
    // This corner order runs counter-clockwise seen from above, which makes the face point to +y;
    // reversing it would turn the plane over.
    b.quad({-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f});
    return b.finish();
}

// An unknown name gives nullopt. A known one is built anew on each call, as nothing is cached
// here.
std::optional<BuiltMesh> build_mesh(const std::string& name) {
    const auto it = catalog().find(name);
    if (it == catalog().end()) return std::nullopt;
    BuiltMesh built{it->second.blend, it->second.casts_shadow, it->second.build()};
    if (built.blend != Blend::Opaque) {
        // Blended meshes are drawn without depth writes: far triangles first, so labels and
        // near glass land on top of what lies behind them.
        std::vector<std::uint32_t>& idx = built.data.indices;
        // The order comes only from reversing the builder's own, with no sorting by distance, so a
        // blended mesh's builder has to add its near parts first.
        std::vector<std::uint32_t> reversed;
        reversed.reserve(idx.size());
        // Takes whole triangles from the back and keeps the corner order within each, so the
        // winding survives: 0 1 2 3 4 5 becomes 3 4 5 0 1 2. Testing t >= 3 also keeps the
        // unsigned t from wrapping below zero.
        for (size_t t = idx.size(); t >= 3; t -= 3)
            reversed.insert(reversed.end(), idx.begin() + static_cast<std::ptrdiff_t>(t - 3),
                            idx.begin() + static_cast<std::ptrdiff_t>(t));
        idx = std::move(reversed);
    }
    return built;
}

// The names come out in alphabetical order, because the catalog is a sorted map; the list is made
// once and shared by later calls.
const std::vector<std::string>& mesh_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, entry] : catalog()) out.push_back(name);
        return out;
    }();
    return names;
}

}  // namespace br::render
