// When the view draws a mesh's far version: by the pixels its bounding sphere covers in the target.
#include <cmath>

#include <gtest/gtest.h>

#include "backend/gl/mesh_detail.hpp"

namespace br::render {
namespace {

struct DetailCase {
    const char* what;
    float radius, depth, fov_deg;
    int height;
    float radius_px;  // what a sphere that size spans on screen, worked out by hand
    bool far;
};

// A bottle's bounding sphere is 0.16 m across its radius.
TEST(MeshDetail, FarMeshOnlyWhereTheSphereCoversFewPixels) {
    const DetailCase cases[] = {
        {"a bottle at arm's length", 0.16f, 2.0f, 60.0f, 960, 66.5f, false},
        {"level 20's shelf, half-size view", 0.16f, 8.0f, 60.0f, 480, 8.3f, true},
        {"the same shelf, full 1080x1920 view", 0.16f, 8.0f, 60.0f, 1920, 33.3f, false},
        {"the same shelf, half-size 1080x1920 view", 0.16f, 8.0f, 60.0f, 960, 16.6f, true},
        {"zoomed in through a narrow view", 0.16f, 8.0f, 20.0f, 960, 54.4f, false},
        {"the sphere round the camera", 0.16f, 0.0f, 60.0f, 960, 133023.0f, false},
    };
    for (const DetailCase& c : cases) {
        SCOPED_TRACE(c.what);
        const float proj_y = 1.0f / std::tan(c.fov_deg * 3.14159265f / 360.0f);
        const float px = projected_radius_px(c.radius, c.depth, proj_y, c.height);
        EXPECT_NEAR(px, c.radius_px, c.radius_px * 0.01f);
        EXPECT_EQ(draws_far_mesh(px), c.far) << px << " px";
    }
}

}  // namespace
}  // namespace br::render
