// The window's own buffer has no depth: the 3D view is drawn where it has some, so near meshes
// still hide far ones, with multisampling and without, on desktop GL and GLES.
#include <string>

#include "art/demo_frame.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

// A red box in front of a larger blue one, both straight ahead of the camera.
Frame boxes(bool near_box, bool far_box) {
    Frame f;
    f.show_3d = true;
    f.camera.position = {0.0f, 1.5f, -4.0f};
    if (near_box)
        f.meshes.push_back(place("box", {0.0f, 1.5f, 0.0f}, 0.0f, 1.0f, {1, 0.2f, 0.2f, 1}));
    if (far_box)
        f.meshes.push_back(place("box", {0.0f, 1.5f, 5.0f}, 0.0f, 3.0f, {0.2f, 0.2f, 1, 1}));
    return f;
}

// The pixels of a small square at the middle of the frame.
std::vector<glm::ivec4> middle(Window& window, const Frame& frame) {
    window.poll();
    window.draw(frame);
    window.present();
    Image img;
    img.width = window.size().x;
    img.height = window.size().y;
    img.rgba = window.read_pixels();  // drawn again: the shown buffer holds nothing defined
    std::vector<glm::ivec4> square;
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x)
            square.push_back(img.at(img.width / 2 + x, img.height / 2 + y));
    return square;
}

void expect_near_box_in_front(Window& window) {
    const std::vector<glm::ivec4> near_only = middle(window, boxes(true, false));
    const std::vector<glm::ivec4> far_only = middle(window, boxes(false, true));
    const std::vector<glm::ivec4> both = middle(window, boxes(true, true));
    EXPECT_GT(near_only[0].x, near_only[0].z + 40);  // the red box is there to be hidden behind
    EXPECT_GT(far_only[0].z, far_only[0].x + 40);
    // Drawn near to far, the far box and then the sky would cover the near one without a depth
    // test that works.
    EXPECT_EQ(both, near_only);
}

TEST_F(WindowTest, NearMeshesHideFarOnesThoughTheWindowHasNoDepth) {
    EXPECT_EQ(window_->depth_bits(), 0);
    for (const int samples : {0, 4}) {
        SCOPED_TRACE("samples " + std::to_string(samples));
        window_->set_samples(samples);
        middle(*window_, boxes(false, false));                 // the new sample count takes effect
        if (samples > 0 && window_->samples() == 0) continue;  // no multisampling here
        EXPECT_EQ(window_->samples(), samples);
        expect_near_box_in_front(*window_);
    }
    window_->set_samples(0);
}

TEST_F(WindowTest, NearMeshesHideFarOnesOnOpenGlEs) {
    std::string error;
    auto es = open_gles_window(error);
    if (!es) GTEST_SKIP() << "no OpenGL ES context here: " << error;
    EXPECT_EQ(es->depth_bits(), 0);
    expect_near_box_in_front(*es);
}

}  // namespace
}  // namespace br::render::test
