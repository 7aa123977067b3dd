// The 3D view keeps its shadow map while only the view turns a little or casters settle by less
// than a texel, and when casters move it draws just their patches, with a picture the same as a
// map drawn whole.
#include <cstdlib>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "art/demo_frame.hpp"
#include "backend/gl/scene_renderer.hpp"
#include "scene_frame.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

constexpr glm::ivec2 kTarget{270, 480};
const long kWholeMap = long(SceneRenderer::kShadowSize - 2) * (SceneRenderer::kShadowSize - 2);

// A frame of its own for one scene renderer, read back after each draw.
class Scene {
public:
    explicit Scene(bool copy = false) : scene_(nullptr), target_(kTarget) {
        std::string error;
        scene_.set_shadow_copy(copy);
        scene_.init(false, error);
    }
    std::vector<std::uint8_t> draw(const Frame& frame) {
        scene_.draw(frame, kTarget, target_.fbo());
        return target_.read();
    }
    long redrawn() const { return scene_.shadow_texels_drawn(); }
    void publish() { scene_.publish_shadows(); }

private:
    SceneRenderer scene_;
    SceneFrame target_;
};

Frame range(float yaw_deg = 0.0f) {
    Frame frame = demo_range_frame();
    frame.ui.clear();
    frame.camera.rotation =
        frame.camera.rotation * glm::angleAxis(glm::radians(yaw_deg), glm::vec3(0, 1, 0));
    return frame;
}

// Colour channels that differ by at least `by` levels.
int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int by = 1) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += std::abs(int(a[i]) - int(b[i])) >= by;
    return n;
}

TEST_F(WindowTest, ShadowMapIsKeptWhileTheViewTurnsALittle) {
    Scene scene;
    scene.draw(range());
    EXPECT_EQ(scene.redrawn(), kWholeMap);
    scene.draw(range());
    EXPECT_EQ(scene.redrawn(), 0) << "nothing moved";
    scene.draw(range(2.0f));
    EXPECT_EQ(scene.redrawn(), 0) << "a small turn keeps the map";
    scene.draw(range(40.0f));
    EXPECT_EQ(scene.redrawn(), kWholeMap) << "a large turn centres the map on the new view";
}

// Bodies settling after a level starts move by fractions of a millimetre a step: the map keeps
// them, and the picture is all but the one a map drawn with them where they are now gives.
TEST_F(WindowTest, CastersSettlingWithinATexelKeepTheMapAndTheLook) {
    const Frame dropped = range();
    Frame settled = dropped;
    for (MeshInstance& m : settled.meshes)
        m.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0004f, -0.001f, 0.0003f)) * m.model;
    Scene held;
    held.draw(dropped);
    const std::vector<std::uint8_t> held_look = held.draw(settled);
    EXPECT_EQ(held.redrawn(), 0);
    Scene whole;
    const std::vector<std::uint8_t> whole_look = whole.draw(settled);
    // A few shadow-edge pixels, where the map's outline crosses a texel's centre a millimetre
    // earlier (183 of 518,400 channels here).
    EXPECT_LE(differing(held_look, whole_look), static_cast<int>(held_look.size() / 1000));

    for (MeshInstance& m : settled.meshes)
        if (m.mesh == "crate") {
            m.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 0.02f)) * m.model;
            break;
        }
    held.draw(settled);
    EXPECT_GT(held.redrawn(), 0) << "2 cm is most of a texel";
}

// A crate slides, a bottle in front is gone, a barrel appears on the stage.
Frame changed(Frame after) {
    for (MeshInstance& m : after.meshes)
        if (m.mesh == "crate") {
            m.model = glm::translate(glm::mat4(1.0f), glm::vec3(-0.8f, 0.0f, 0.0f)) * m.model;
            break;
        }
    for (auto it = after.meshes.begin(); it != after.meshes.end(); ++it)
        if (it->mesh == "bottle") {
            after.meshes.erase(it);
            break;
        }
    after.meshes.push_back(place("barrel", {-0.6f, 0.0f, 3.2f}));
    return after;
}

TEST_F(WindowTest, MovedCastersRedrawTheirPatchesAsAWholeMapWould) {
    const Frame before = range();
    const Frame after = changed(before);
    Scene patched;
    const std::vector<std::uint8_t> old_look = patched.draw(before);
    const std::vector<std::uint8_t> patched_look = patched.draw(after);
    EXPECT_GT(patched.redrawn(), 0);
    EXPECT_LT(patched.redrawn(), kWholeMap / 4);
    Scene whole;
    const std::vector<std::uint8_t> whole_look = whole.draw(after);
    EXPECT_EQ(whole.redrawn(), kWholeMap);
    EXPECT_GT(differing(old_look, whole_look), 500) << "the change shows";
    EXPECT_EQ(differing(patched_look, whole_look), 0);
}

// With the copy (a rasteriser on the CPU), moved casters' shadows trail them by one frame and are
// then exactly where the map itself puts them; a map drawn whole is never trailed.
TEST_F(WindowTest, TheSampledCopyTrailsMovedCastersByOneFrame) {
    const Frame before = range();
    const Frame after = changed(before);
    Scene whole;
    const std::vector<std::uint8_t> whole_before = whole.draw(before);
    Scene fresh;
    const std::vector<std::uint8_t> whole_after = fresh.draw(after);

    Scene copied(true);
    EXPECT_EQ(differing(copied.draw(before), whole_before), 0) << "a new map shows at once";
    const std::vector<std::uint8_t> trailing = copied.draw(after);
    EXPECT_GT(copied.redrawn(), 0);
    EXPECT_GT(differing(trailing, whole_after), 100) << "the shadows are the frame before's";
    copied.publish();
    EXPECT_EQ(differing(copied.draw(after), whole_after), 0);

    // Unpublished patches are copied by the next draw, before it samples the copy.
    copied.draw(before);
    EXPECT_EQ(differing(copied.draw(before), whole_before), 0);
}

}  // namespace
}  // namespace br::render::test
