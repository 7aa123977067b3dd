// How a shot feels in the real gameplay scene: the view kicks and comes back while the aim and the
// ray stay where they were, glass from a break stays big enough and long enough to see, a miss
// raises sand where it lands with a ricochet, each colour breaks with a sound of its own, and the
// complete panel arrives with its sting.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "app/scene_view.hpp"
#include "app/screen_projection.hpp"
#include "backend/gl/art_door.hpp"
#include "content/prop_kinds.hpp"
#include "gameplay_fixture.hpp"
#include "level/MouseLook.hpp"
#include "platform/engine/physics_system.hpp"
#include "platform/media/media.hpp"
#include "platform/ui/ui.hpp"

namespace br::test {
namespace {

const glm::vec2 kWindow(540, 960);

class ShotFeelTest : public GameplayTest {
protected:
    void start_level(int n) {
        load_level(n);
        frames(2);
        for (GameObject* o : engine->all_objects())
            if (Button* b = o->get<Button>(); b && b->pressable())
                for (const Binding& binding : b->bindings)
                    if (binding.name() == "pause_resume.Instruction_panel") b->click();
        frames(1);
    }
    Gun& gun() { return *engine->find_component<Gun>(); }
    GameObject& camera() { return gun().fpsCam->object(); }
    // Turns the camera onto `at` as a drag would leave it: the look controller keeps the pitch.
    void aim_at(Vec3 at) {
        camera().set_rotation(look_rotation(at - camera().position()));
        float pitch = camera().local_euler_angles().x;
        if (pitch > 180.0f) pitch -= 360.0f;
        camera().get<MouseLook>()->rotationY = -pitch;
    }
    Vec3 bottle_middle(const char* name) {
        return live_named(name).at(0)->position() + Vec3(0, 0.15f, 0);
    }
    // The view as the window would draw it now.
    Quat drawn_view() { return view.build(*engine, ads, nullptr).camera.rotation; }
    std::vector<GameObject*> copies(const char* name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : engine->all_objects())
            if (o->name == name && !o->is_template() && !o->destroyed()) out.push_back(o);
        return out;
    }
    SceneView view;
};

float degrees_between(Quat a, Quat b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

TEST_F(ShotFeelTest, TheViewKicksAndReturnsWhileTheAimAndTheRayStayPut) {
    start_level(1);
    aim_at(bottle_middle("GB"));
    const Quat first_aim = camera().rotation();
    gun().shoot();
    frames(1);
    // The look controller writes the camera back from its angles each frame: only float rounding.
    EXPECT_LT(degrees_between(camera().rotation(), first_aim), 0.01f) << "the camera never moves";
    EXPECT_GT(degrees_between(drawn_view(), first_aim), 0.5f) << "the drawn view kicks";

    // A second shot while the first kick is still drawn goes exactly where the camera points.
    aim_at(bottle_middle("RB"));
    const Quat second_aim = camera().rotation();
    ASSERT_GT(degrees_between(drawn_view(), second_aim), 0.1f) << "still kicking";
    const std::size_t marks = copies("glass_impact").size();
    gun().shoot();
    EXPECT_EQ(gun().num_bottles, 2) << "the kick does not pull the shot off the bottle";
    ASSERT_EQ(copies("glass_impact").size(), marks + 1);
    const Vec3 from = camera().position(), along = second_aim * Vec3(0, 0, 1);
    const Vec3 landed = copies("glass_impact").back()->position() - from;
    EXPECT_LT(glm::length(landed - along * glm::dot(landed, along)), 1e-4f)
        << "the shot landed on the camera's own line";

    for (double t = 0; t < 0.15; t += 1.0 / 60.0) {
        frames(1);
        EXPECT_LT(degrees_between(camera().rotation(), second_aim), 0.01f);
    }
    EXPECT_EQ(drawn_view(), camera().rotation()) << "back where it was within 150 ms";
}

// Every shard a break throws, as the window draws it: at least 3 px across its face in a 540x960
// window, and most of them still in sight (on screen, nothing solid in front) 1.5 s later.
class ShardSightTest : public ShotFeelTest, public ::testing::WithParamInterface<int> {
protected:
    struct Seen {
        float smallest_px = 1e9f;
        int count = 0, in_sight = 0;
    };
    Seen shards_seen() {
        static const render::MeshData mesh = render::build_mesh("bottle_shard")->data;
        const Vec3 size = mesh.bounds_max - mesh.bounds_min;
        const float face = std::min(
            {std::max(size.x, size.y), std::max(size.y, size.z), std::max(size.x, size.z)});
        const render::Frame frame = view.build(*engine, ads, nullptr);
        const ScreenCamera cam = *screen_camera(*engine, kWindow);
        Seen seen;
        for (const render::MeshInstance& m : frame.meshes) {
            if (m.mesh != "bottle_shard") continue;
            const Vec3 at(m.model[3]);
            const float d = glm::length(at - cam.position);
            seen.smallest_px =
                std::min(seen.smallest_px, face * glm::length(Vec3(m.model[0])) * cam.focal() / d);
            ++seen.count;
            const auto p = to_screen(cam, at);
            const bool on_screen =
                p && p->x >= 0 && p->y >= 0 && p->x < kWindow.x && p->y < kWindow.y;
            // Seen over the surface it lies on: its upper side, a centimetre up, must be in view.
            const Vec3 top = at + Vec3(0, 0.01f, 0);
            const float to_top = glm::length(top - cam.position);
            const auto block =
                engine->physics().raycast(cam.position, (top - cam.position) / to_top, to_top);
            seen.in_sight += on_screen && (!block || block->distance > to_top - 0.05f);
        }
        return seen;
    }
};

TEST_P(ShardSightTest, ShardsStayBigEnoughAndInSightForOneAndAHalfSeconds) {
    const int level = GetParam();
    start_level(level);
    const GameObject* bottle = nullptr;
    for (const char* name : {"GB", "RB", "OB", "YB", "BB"})
        for (GameObject* b : live_named(name))
            if (!bottle) bottle = b;
    ASSERT_NE(bottle, nullptr);
    aim_at(bottle->position() + Vec3(0, 0.15f, 0));
    gun().shoot();
    ASSERT_EQ(gun().num_bottles, 1) << "level " << level;
    Seen last;
    float smallest = 1e9f;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        last = shards_seen();
        smallest = std::min(smallest, last.smallest_px);
    }
    ASSERT_GE(last.count, 20);
    EXPECT_GE(smallest, 3.0f) << "level " << level;
    EXPECT_GE(last.in_sight * 2, last.count)
        << fmt::format("level {}: {} of {} in sight", level, last.in_sight, last.count);
}

INSTANTIATE_TEST_SUITE_P(NearMiddleFar, ShardSightTest, ::testing::Values(1, 11, 19));

struct MissCase {
    const char* what;
    Vec3 aim;  // a point on a surface the shot reaches first, or a direction into the sky
    bool lands;
};

TEST_F(ShotFeelTest, AMissRaisesSandWhereTheRayLandsWithARicochet) {
    const MissCase cases[] = {
        {"the ground before the table", Vec3(0.3f, 0.0f, 4.0f), true},
        {"the table top between the bottles", Vec3(0.3f, prop_size::kTableHeight, 6.35f), true},
        {"the sky", Vec3(0.0f, 60.0f, 10.0f), false},
    };
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.what);
        start_level(1);
        aim_at(c.aim);
        const Vec3 from = camera().position(), along = camera().rotation() * Vec3(0, 0, 1);
        const auto ray = engine->physics().raycast(from, along, gun().range);
        gun().shoot();
        frames(1);
        const std::vector<GameObject*> puffs = copies("impact");
        EXPECT_EQ(gun().num_bottles, 0);
        EXPECT_EQ(gun().glass_break->plays(), 0);
        EXPECT_EQ(gun().ricochet->plays(), c.lands ? 1 : 0);
        if (!c.lands) {
            EXPECT_TRUE(puffs.empty());
            continue;
        }
        ASSERT_EQ(puffs.size(), 1u);
        ASSERT_TRUE(ray.has_value());
        EXPECT_LT(glm::length(puffs[0]->position() - ray->point), 1e-4f) << "where the ray landed";
        EXPECT_LT(glm::length(puffs[0]->position() - c.aim), 0.02f) << "on what was aimed at";
        EXPECT_GT((puffs[0]->rotation() * Vec3(0, 0, 1)).y, 0.99f) << "rising off the surface";
        const ParticleEffect* puff = puffs[0]->get<ParticleEffect>();
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(puff->plays(), 1);
    }
}

TEST_F(ShotFeelTest, ABreakGivesGlassDustAndItsColoursSoundAndTheWinStingFollowsThePanel) {
    start_level(1);
    aim_at(bottle_middle("GB"));
    gun().shoot();
    EXPECT_EQ(gun().glass_break->clip, "glass_break_green");
    EXPECT_EQ(copies("glass_impact").size(), 1u) << "glass dust off a bottle";
    EXPECT_TRUE(copies("impact").empty()) << "no sand, which would read as a miss";
    EXPECT_EQ(gun().ricochet->plays(), 0);
    frames(2);
    aim_at(bottle_middle("RB"));
    gun().shoot();
    EXPECT_EQ(gun().glass_break->clip, "glass_break_red");
    EXPECT_EQ(gun().glass_break->plays(), 2);
    const AudioSource* sting = nullptr;
    for (GameObject* o : engine->all_objects())
        if (const AudioSource* s = o->get<AudioSource>(); s && s->clip == "win_sting") sting = s;
    ASSERT_NE(sting, nullptr);
    frames(30);
    EXPECT_FALSE(sting->object().live()) << "the panel waits a second after the win";
    EXPECT_EQ(sting->plays(), 0);
    seconds(1.0f);
    EXPECT_TRUE(sting->object().live());
    EXPECT_EQ(sting->plays(), 1) << "once, as the panel appears";
}

}  // namespace
}  // namespace br::test
