// The 3D view kept between frames: where only a gun turns, just the pixels it covers are drawn
// again, and every frame comes out as a whole redraw of it would; anything else that changes the
// picture is drawn as it should be.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "art/demo_frame.hpp"
#include "backend/gl/scene_renderer.hpp"
#include "scene_frame.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

// Two scene renderers are driven through the same frames: one may keep its last picture, the other
// is told to redraw everything. The tests compare the pixels read back from both, and the kept
// renderer's count of drawn pixels shows how much it reused. What a kept draw may reuse depends on
// the draws before it, so a first draw primes the renderer before the one under test. The last
// test makes the same comparison with complete windows, UI included.
constexpr glm::ivec2 kTarget{270, 480};
// 270 x 480 = 129600 pixels, the count a draw reports when it reuses nothing.
constexpr long kWholeView = long(kTarget.x) * kTarget.y;

// A scene renderer with a frame of its own, read back after each draw.
class View {
public:
    // Needs a current GL context, which the WindowTest fixture's window supplies to the tests that
    // build a View.
    View() : scene_(nullptr), target_(kTarget) {
        std::string error;
        scene_.init(false, error);
    }
    std::vector<std::uint8_t> draw(const Frame& frame, bool kept) {
        scene_.draw(frame, kTarget, target_.fbo(), kept);
        return target_.read();
    }
    // Counts for the latest draw only, not a running total: drawing an unchanged frame brings it
    // back to 0.
    long redrawn() const { return scene_.view_pixels_drawn(); }
    // Something else draws over the frame.
    void wipe() {
        // Paints the target blue without telling the scene renderer, so its idea of what the
        // target holds is now wrong.
        glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo());
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

private:
    SceneRenderer scene_;
    SceneFrame target_;
};

// Alpha is ignored. A difference in length is added in bytes, so buffers of unequal size never
// pass as equal: 8 bytes against 4 identical ones gives 0 + 4 = 4.
int differing_pixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// The range with a pistol on show in front of the camera, turned `degrees` about its grip, as the
// menu turns the chosen gun.
Frame gun_on_show(float degrees) {
    Frame frame = demo_range_frame();
    frame.ui.clear();
    // The offset is turned by the camera's rotation, so the gun keeps its place in the view
    // whichever way the camera looks. The quaternion is normalized first because glm's rotation of
    // a vector assumes unit length.
    const glm::vec3 ahead = frame.camera.position +
                            glm::normalize(frame.camera.rotation) * glm::vec3(0.1f, -0.1f, 1.2f);
    // Must stay the last mesh: the changes below reach this gun through meshes.back(), as index_of
    // would stop at the range's own gun_pistol.
    frame.meshes.push_back(place("gun_pistol", ahead, degrees, 1.5f));
    return frame;
}

// Gives the first match. A missing mesh fails the test without stopping it, and the caller carries
// on with index 0.
std::size_t index_of(const Frame& frame, const std::string& mesh) {
    for (std::size_t i = 0; i < frame.meshes.size(); ++i)
        if (frame.meshes[i].mesh == mesh) return i;
    ADD_FAILURE() << "no " << mesh << " in the frame";
    return 0;
}

// The gun is turned in steps of 7 degrees, up to 28, and each reused picture is held against a
// full redraw by the second renderer.
TEST_F(WindowTest, ATurningGunRedrawsItsPixelsOnlyAndLooksAsAWholeRedraw) {
    View kept, whole;
    kept.draw(gun_on_show(0.0f), true);
    EXPECT_EQ(kept.redrawn(), kWholeView) << "nothing was kept yet";
    std::vector<std::uint8_t> previous = whole.draw(gun_on_show(0.0f), false);
    for (int step = 1; step <= 4; ++step) {
        const Frame frame = gun_on_show(7.0f * static_cast<float>(step));
        const std::vector<std::uint8_t> reused = kept.draw(frame, true);
        const std::vector<std::uint8_t> redrawn = whole.draw(frame, false);
        EXPECT_GT(kept.redrawn(), 0);
        // A quarter of the view is 32400 pixels, well above what the gun should cover, so a
        // renderer that quietly redraws everything fails here.
        EXPECT_LT(kept.redrawn(), kWholeView / 4) << "step " << step;
        // Without a visible change between steps, the equality below would also hold for a
        // renderer that never updated its picture.
        EXPECT_GT(differing_pixels(previous, redrawn), 100) << "the gun turns";
        EXPECT_EQ(differing_pixels(reused, redrawn), 0) << "step " << step;
        previous = redrawn;
    }
    // 28 degrees is step 4 of the loop, so this frame equals the last one drawn.
    kept.draw(gun_on_show(28.0f), true);
    EXPECT_EQ(kept.redrawn(), 0) << "the same frame again draws nothing";
    kept.wipe();
    // Passing false is how the caller says the target no longer holds the last picture; with reuse
    // allowed, blue could remain around the gun.
    EXPECT_EQ(differing_pixels(kept.draw(gun_on_show(28.0f), false), previous), 0)
        << "a frame drawn over is drawn whole";
}

struct Change {
    const char* what;
    std::function<void(Frame&)> apply;
    // Checked in both directions: false means that a full redraw counts as a failure too.
    bool whole_view;  // whether all of the view must be drawn again
};

TEST_F(WindowTest, AnythingElseThatChangesIsDrawnAsAWholeRedrawWould) {
    const Change changes[] = {
        {"the camera turns a little",
         [](Frame& f) {
             // Multiplied on the right, so the half degree is about the camera's own vertical
             // axis.
             f.camera.rotation =
                 f.camera.rotation * glm::angleAxis(glm::radians(0.5f), glm::vec3(0, 1, 0));
         },
         true},
        {"a mesh comes",
         [](Frame& f) {
             f.meshes.push_back(place("barrel", {-0.6f, 0, 3.2f}));
         },
         true},
        {"a crate slides, moving its shadow",
         [](Frame& f) {
             MeshInstance& crate = f.meshes[index_of(f, "crate")];
             // The translation is on the left, so the crate moves along the world's x axis
             // whatever its own rotation and scale.
             crate.model = glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f, 0, 0)) * crate.model;
         },
         true},
        {"a bottle's glass changes colour",
         [](Frame& f) {
             f.meshes[index_of(f, "bottle")].color = {0.2f, 0.9f, 0.3f, 0.6f};
         },
         false},
        {"the gun is put away", [](Frame& f) { f.meshes.back().color.w = 0.0f; }, false},
        {"the gun moves aside",
         [](Frame& f) {
             MeshInstance& gun = f.meshes.back();
             // Both the place the gun leaves and the one it enters must be redrawn; a stale gun at
             // the old place would show up as differing pixels.
             gun.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.25f, 0.05f, 0)) * gun.model;
         },
         false},
    };
    for (const Change& change : changes) {
        // Fresh renderers for each change, so nothing kept from one case can help or spoil the
        // next.
        View kept, whole;
        kept.draw(gun_on_show(0.0f), true);
        const std::vector<std::uint8_t> before = whole.draw(gun_on_show(0.0f), false);
        Frame frame = gun_on_show(0.0f);
        change.apply(frame);
        const std::vector<std::uint8_t> reused = kept.draw(frame, true);
        const std::vector<std::uint8_t> redrawn = whole.draw(frame, false);
        // Proves that the change is visible at all, since an invisible one would make the
        // comparison below pass for nothing.
        EXPECT_GT(differing_pixels(before, redrawn), 20) << change.what << " shows";
        EXPECT_EQ(differing_pixels(reused, redrawn), 0) << change.what;
        EXPECT_EQ(kept.redrawn() == kWholeView, change.whole_view) << change.what;
    }
}

// Through the whole renderer: the kept view under a UI that changes too, against a window that
// draws the last frame first.
TEST(ViewReuse, TheWindowShowsWhatAFreshWindowDrawsOfTheLastFrame) {
    std::string error;
    std::unique_ptr<Window> turning = open_hidden_window(error);
    if (!turning) GTEST_SKIP() << "no display or OpenGL here (" << error << ")";
    Frame frame;
    for (int step = 0; step < 4; ++step) {
        frame = demo_range_frame();
        MeshInstance& gun = frame.meshes[index_of(frame, "gun_pistol")];
        // The gun turns through 0, 6, 12 and 18 degrees while the text counts from 58 to 61, so
        // view and UI change together.
        gun.model = glm::rotate(gun.model, glm::radians(6.0f * step), glm::vec3(0, 1, 0));
        frame.ui.push_back(ui_item(UiKind::Text, {540, 1700}, {600, 80}, "",
                                   "FPS : " + std::to_string(58 + step), 40));
        turning->poll();
        turning->draw(frame);
        turning->present();
    }
    const std::vector<std::uint8_t> shown = turning->read_pixels();
    // The frame outlives the loop, so the fresh window, which has no earlier view to reuse, gets
    // exactly the last one shown.
    turning.reset();
    std::unique_ptr<Window> fresh = open_hidden_window(error);
    ASSERT_TRUE(fresh) << error;
    fresh->poll();
    fresh->draw(frame);
    const std::vector<std::uint8_t> expected = fresh->read_pixels();
    // Two blank pictures would also be equal, so the expected one must first prove to have
    // content.
    ASSERT_GT(distinct_colors({270, 480, expected}), 50) << "the range is drawn";
    EXPECT_EQ(differing_pixels(shown, expected), 0);
}

}  // namespace
}  // namespace br::render::test
