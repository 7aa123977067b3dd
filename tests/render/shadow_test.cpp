// A caster anywhere on the sun's shadow map throws its shadow on the ground, on the side away from
// the sun: at the map's centre and out to its ends, the deepest of which lies furthest from the
// light.
#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "art/demo_frame.hpp"
#include "art/mesh_catalog.hpp"
#include "backend/gl/scene_renderer.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

// The sun stands high on the left, a little behind the shooter: shadows fall right and ahead.
const glm::vec3 kAway = glm::normalize(glm::vec3(0.62f, 0.0f, 0.32f));

// High above the ground looking (almost) straight down, so a caster hides only its own footprint
// and its whole shadow shows; the screen's long side runs the way shadows fall. The map covers
// the ground ahead of the camera, about 8 m ahead at its centre and 14 m round it.
Frame from_above() {
    Frame f;
    f.camera.position = glm::vec3(0.0f, 60.0f, 0.0f);
    f.camera.rotation =
        glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, -1.0f, 0.0f) + kAway * 0.001f), kAway);
    f.camera.fov_deg = 60.0f;
    return f;
}

glm::vec2 to_screen(const Frame& f, const Image& img, glm::vec3 world) {
    const ViewMatrices vm =
        camera_matrices(f.camera, static_cast<float>(img.width) / static_cast<float>(img.height));
    const glm::vec4 clip = vm.view_proj * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(img.width),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(img.height)};
}

TEST_F(WindowTest, CastersShadowTheGroundAwayFromTheSunAcrossTheMap) {
    const glm::vec3 away = kAway, across(-away.z, 0.0f, away.x);
    const glm::vec3 centre = away * 8.4f;
    struct Case {
        const char* where;
        glm::vec3 at;
    };
    // Along `away` the ground under the map is furthest from the light's eye: the deep end.
    const std::array<Case, 5> cases{{{"centre", centre},
                                     {"deep end", centre + away * 17.0f},
                                     {"shallow end", centre - away * 15.0f},
                                     {"right", centre + across * 11.0f},
                                     {"left", centre - across * 11.0f}}};
    const float scale = 3.0f;  // a 1.5 m crate
    const MeshData crate = build_mesh("crate")->data;
    const Frame empty = from_above();
    const Image bare = render(empty, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Frame with = empty;
        with.meshes.push_back(place("crate", c.at, 0.0f, scale));
        const Image img = render(with, std::string("shadow_") + c.where);
        // The crate's own pixels: the box round its corners on screen, a pixel of slack.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? crate.bounds_max.x : crate.bounds_min.x,
                                   i & 2 ? crate.bounds_max.y : crate.bounds_min.y,
                                   i & 4 ? crate.bounds_max.z : crate.bounds_min.z);
            const glm::vec2 p = to_screen(with, img, c.at + corner * scale);
            lo = glm::min(lo, p - 1.0f);
            hi = glm::max(hi, p + 1.0f);
        }
        // Ground made clearly darker outside them is shadow; where it lies says which way it fell.
        int shadowed = 0;
        glm::vec2 sum(0.0f);
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                if (x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y) continue;
                const glm::ivec4 a = img.at(x, y), b = bare.at(x, y);
                if (a.r + a.g + a.b < (b.r + b.g + b.b) * 4 / 5) {
                    ++shadowed;
                    sum += glm::vec2(x, y);
                }
            }
        }
        const float side = hi.x - lo.x;
        ASSERT_GT(shadowed, static_cast<int>(side * side / 16)) << "no shadow";
        const glm::vec2 from = to_screen(with, img, c.at);
        const glm::vec2 way = to_screen(with, img, c.at + away) - from;
        EXPECT_GT(glm::dot(sum / static_cast<float>(shadowed) - from, way), 0.0f)
            << "shadow on the sun's side";
    }
}

}  // namespace
}  // namespace br::render::test
