// The window input mapping on the real gameplay scene: drags turn the view by what the camera
// shows, touches that land on a button never aim, the fire button fires on touch-down, fingers work
// apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/aim_friction.hpp"
#include "app/host.hpp"
#include "app/input_map.hpp"
#include "app/scene_view.hpp"
#include "app/screen_projection.hpp"
#include "app/window_input.hpp"
#include "backend/gl/input.hpp"
#include "backend/gl/ui_layout.hpp"
#include "level/Gun.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/visual.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"
#include "progress/look_speed.hpp"
#include "progress/switches.hpp"

namespace br {
namespace {

using render::InputFrame;
using render::PointerTracker;

class InputRules : public ::testing::Test {
protected:
    static HostOptions options() {
        HostOptions o;
        o.temporary_store = true;
        return o;
    }

    // A level (level 1 unless told) with its instruction panel closed, in a window of `size`
    // points; aim assist off unless asked for, so drags turn the view by the plain rule.
    void start_level(glm::vec2 size = {540, 960}, bool with_aim_assist = false, int level = 1) {
        set_aim_assist(host_.prefs(), with_aim_assist);
        window_ = size;
        tracker_.set_window(size);
        host_.prefs().set_string(keys::level_name, keys::level_name_of(level));
        host_.prefs().set_int(keys::level_num, level);
        engine().load_scene("main_scene");
        engine().apply_pending_load();
        step();
        step();
        for (GameObject* o : engine().all_objects())
            if (Button* b = o->get<Button>(); b && b->pressable())
                for (const Binding& binding : b->bindings)
                    if (binding.name() == "pause_resume.Instruction_panel") b->click();
        step();
        step();
    }
    Engine& engine() { return host_.engine(); }
    // One window frame: the view is drawn (so buttons can be hit), then input, then the engine.
    void step(InputFrame in = {}) {
        view_.build(engine(), host_.ads(), input_.pressed());
        if (in.window.x == 0) in.window = window_;
        input_.apply(in);
        engine().frame(1.0f / 60.0f);
    }
    GameObject& camera() {
        for (GameObject* o : engine().all_objects())
            if (Camera* c = o->get<Camera>(); c && c->active()) return *o;
        throw std::runtime_error("no live camera");
    }
    float camera_fov() { return camera().get<Camera>()->fov; }
    // The camera's heading and elevation, degrees (heading grows to the right, elevation upwards).
    glm::vec2 heading() {
        const Vec3 f = forward_of(camera().rotation());
        return {glm::degrees(std::atan2(f.x, f.z)),
                glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)))};
    }
    glm::vec2 button_point(const std::string& name) {
        for (GameObject* o : engine().all_objects())
            if (o->name == name && o->live())
                if (const RectXform* r = o->get<RectXform>()) {
                    float cx = 0, cy = 0;
                    r->world_center(cx, cy);
                    return render::RefMapping::fit(window_).to_window({cx, cy});
                }
        throw std::runtime_error("no live " + name);
    }
    // A drag by `by` in `steps` moves, finished with the finger lifted, all in one frame's input.
    InputFrame drag(int id, glm::vec2 from, glm::vec2 by, int steps = 4) {
        InputFrame in;
        tracker_.down(id, from, in);
        for (int i = 1; i <= steps; ++i) tracker_.move(id, from + by * (float(i) / steps), in);
        tracker_.up(id, from + by, in);
        return in;
    }

    // Each case is a fresh run: the run-wide statics back at their start before the host builds.
    struct FreshStatics {
        FreshStatics() { ClassRegistry::instance().reset_statics(); }
    } fresh_;
    Host host_{options()};
    SceneView view_;
    WindowInput input_{host_, view_};
    PointerTracker tracker_;
    glm::vec2 window_{540, 960};
};

TEST_F(InputRules, OneWindowWidthOfDragTurnsTheViewByTheFieldOfView) {
    struct Case {
        glm::vec2 window;
        float look_speed;  // 0: the key is not set
    };
    const Case cases[] = {
        {{540, 960}, 0.0f}, {{540, 960}, 1.0f},    {{390, 844}, 1.0f}, {{540, 960}, 0.5f},
        {{540, 960}, 2.0f}, {{1080, 1920}, 1.25f}, {{540, 960}, 7.0f},  // an edited store: held to
                                                                        // the top of the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.window.x << "x" << c.window.y << " speed " << c.look_speed);
        if (c.look_speed > 0) host_.prefs().set_float(keys::look_speed, c.look_speed);
        start_level(c.window);
        const float speed = c.look_speed == 0 ? 1.0f : std::min(c.look_speed, 2.0f);
        const float hfov = horizontal_fov(camera_fov(), c.window.x / c.window.y);
        const glm::vec2 before = heading();
        // A quarter width at a time, across four frames: the finger has to lift to cross it all.
        for (int i = 0; i < 4; ++i)
            step(drag(1, {c.window.x * 0.1f, c.window.y * 0.4f}, {c.window.x * 0.25f, 0}));
        EXPECT_NEAR(heading().x - before.x, -hfov * speed, 0.05f) << "dragging right turns left";
        const glm::vec2 mid = heading();
        step(drag(1, {c.window.x * 0.3f, c.window.y * 0.3f}, {0, c.window.y * 0.1f}));
        EXPECT_NEAR(heading().y - mid.y, hfov / c.window.x * c.window.y * 0.1f * speed, 0.05f)
            << "dragging down tilts up";
        host_.prefs().remove(keys::look_speed);
    }
}

TEST_F(InputRules, ThePointUnderTheFingerStaysUnderIt) {
    start_level();
    const ScreenCamera cam = *screen_camera(engine(), window_);
    const glm::vec2 from(250, 460);
    // The scene point under the finger, 8 m away.
    const Vec3 ray = cam.rotation * glm::normalize(Vec3((from.x - 270) / cam.focal(),
                                                        (480 - from.y) / cam.focal(), 1));
    const Vec3 point = cam.position + ray * 8.0f;
    ASSERT_NEAR(glm::length(*to_screen(cam, point) - from), 0.0f, 0.01f);
    const glm::vec2 by(40, 30);
    step(drag(1, from, by));
    const auto after = to_screen(*screen_camera(engine(), window_), point);
    ASSERT_TRUE(after);
    // The turn is linear in the drag, the perspective is not: a few points off away from the
    // middle.
    EXPECT_NEAR(after->x, from.x + by.x, 3.0f);
    EXPECT_NEAR(after->y, from.y + by.y, 3.0f);
}

TEST_F(InputRules, TheFireButtonFiresOnTouchDownAndItsTouchNeverAims) {
    start_level();
    const int bullets = Gun::num_shot;
    const glm::vec2 fire = button_point("FireButton");
    const glm::vec2 before = heading();
    InputFrame down;
    tracker_.down(2, fire, down);
    step(down);
    step();
    EXPECT_EQ(Gun::num_shot, bullets - 1) << "the shot leaves as the finger lands";
    // The finger rolls and slides off the button, then lifts: no turn and no second shot.
    InputFrame roll;
    tracker_.move(2, fire + glm::vec2(-4, 3), roll);
    tracker_.move(2, fire + glm::vec2(-120, -80), roll);
    tracker_.up(2, fire + glm::vec2(-120, -80), roll);
    step(roll);
    step();
    EXPECT_EQ(Gun::num_shot, bullets - 1) << "one shot per press";
    EXPECT_NEAR(glm::length(heading() - before), 0.0f, 1e-4f);
}

TEST_F(InputRules, OneFingerAimsWhileAnotherFires) {
    start_level();
    const int bullets = Gun::num_shot;
    const glm::vec2 fire = button_point("FireButton");
    const glm::vec2 before = heading();
    InputFrame in;
    tracker_.down(1, {150, 400}, in);
    tracker_.down(2, fire, in);
    tracker_.move(1, {190, 400}, in);
    tracker_.move(2, fire + glm::vec2(5, 0), in);
    step(in);
    step();
    EXPECT_EQ(Gun::num_shot, bullets - 1);
    const float per_point = horizontal_fov(camera_fov(), 540.0f / 960.0f) / 540.0f;
    EXPECT_NEAR(heading().x - before.x, -40 * per_point, 0.02f) << "only the aiming finger turns";
    // The aiming finger goes on turning while the firing finger still holds the button.
    InputFrame more;
    tracker_.move(1, {230, 400}, more);
    step(more);
    EXPECT_NEAR(heading().x - before.x, -80 * per_point, 0.02f);
    EXPECT_EQ(Gun::num_shot, bullets - 1);
}

TEST_F(InputRules, SpaceFiresOneShotAndEscapePauses) {
    start_level();
    const int bullets = Gun::num_shot;
    InputFrame space;
    space.fire = true;
    step(space);
    step();
    EXPECT_EQ(Gun::num_shot, bullets - 1);
    InputFrame escape;
    escape.escape = true;
    step(escape);
    step();
    EXPECT_LT(engine().time_scale(), 0.01f) << "Escape presses the pause button";
}

// The nearest bottle window a drag of a few points could reach; fails the test when none.
AimWindow nearest(const std::vector<AimWindow>& windows) {
    if (windows.empty()) throw std::runtime_error("no bottle near the crosshair");
    return *std::min_element(windows.begin(), windows.end(), [](const auto& a, const auto& b) {
        return glm::length(a.offset) < glm::length(b.offset);
    });
}

TEST_F(InputRules, AimFrictionSlowsADragOverABottleAndNotElsewhere) {
    struct Case {
        bool assist;
        float look_down;  // points dragged up first, to look at the ground
        float share;      // of the plain turn that a 6-point drag right gives
    };
    // The start view sits on level 1's first bottle; 6 points stay inside its friction.
    const Case cases[] = {{true, 0, kAimFriction}, {false, 0, 1}, {true, 300, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "assist " << c.assist << " look down " << c.look_down);
        ClassRegistry::instance().reset_statics();
        start_level({540, 960}, c.assist);
        if (c.look_down > 0) step(drag(1, {200, 700}, {0, -c.look_down}));
        EXPECT_EQ(aim_windows(engine(), window_, 6).empty(), c.look_down > 0);
        const float per_point = horizontal_fov(camera_fov(), 540.0f / 960.0f) / 540.0f;
        const glm::vec2 before = heading();
        step(drag(1, {200, 500}, {6, 0}));
        // The start view is a fraction of a point off the middle: that part is pulled onto it.
        EXPECT_NEAR(heading().x - before.x, -6 * per_point * c.share, 0.04f);
    }
}

TEST_F(InputRules, WithAimAssistAShotJustOffABottleStillMisses) {
    start_level({540, 960}, true);
    const int bullets = Gun::num_shot;
    // Pull the crosshair off the bottle a point at a time, as far as the friction reaches.
    for (int i = 0; i < 200; ++i) {
        const AimWindow w = nearest(aim_windows(engine(), window_, 4));
        if (w.offset.x > w.half.x + 1.0f) break;
        step(drag(1, {200, 500}, {1, 0}));
    }
    const AimWindow off = nearest(aim_windows(engine(), window_, 4));
    ASSERT_GT(off.offset.x, off.half.x + 1.0f);
    ASSERT_LT(off.offset.x, off.half.x + kAimFrictionMargin) << "still inside the friction";
    InputFrame fire;
    fire.fire = true;
    step(fire);
    step();
    EXPECT_EQ(Gun::num_shot, bullets - 1);
    EXPECT_EQ(host_.prefs().get_int(keys::num_bottles), 0)
        << "the shot goes where the crosshair is";
    // Back onto its middle, the same shot breaks it.
    for (int i = 0; i < 200 && nearest(aim_windows(engine(), window_, 4)).offset.x > 0.5f; ++i)
        step(drag(1, {200, 500}, {-1, 0}));
    step(fire);
    step();
    EXPECT_EQ(host_.prefs().get_int(keys::num_bottles), 1);
}

TEST_F(InputRules, OnATurningBottleTheViewFollowsItOnlyWhileAFingerDrags) {
    struct Case {
        bool assist;
        float drag_down;  // points a frame, along the bottle's length
        bool follows;
    };
    const Case cases[] = {{true, 0.5f, true}, {false, 0.5f, false}, {true, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "assist " << c.assist << " drag " << c.drag_down);
        ClassRegistry::instance().reset_statics();
        // Level 9 starts on a bottle of its turntable.
        start_level({540, 960}, c.assist, 9);
        const glm::vec2 before = heading();
        const glm::vec2 from(200, 500);
        InputFrame down;
        tracker_.down(1, from, down);
        step(down);
        for (int i = 1; i <= 20; ++i) {
            InputFrame move;
            tracker_.move(1, from + glm::vec2(0, c.drag_down * i), move);
            step(move);
        }
        InputFrame up;
        tracker_.up(1, from + glm::vec2(0, c.drag_down * 20), up);
        step(up);
        const float turned = std::abs(heading().x - before.x);
        if (c.follows) {
            EXPECT_GT(turned, 0.1f) << "the view turns with the bottle";
        } else {
            EXPECT_LT(turned, 1e-3f) << "a drag down its length, or none, turns nothing across";
        }
        if (c.drag_down == 0) {
            EXPECT_LT(std::abs(heading().y - before.y), 1e-3f) << "a still finger tilts nothing";
        }
    }
}

TEST(AimFriction, ADragIsSlowedOffABottlesMiddleAndSpedUpOntoIt) {
    struct Case {
        const char* name;
        glm::vec2 offset;  // the bottle's middle from the crosshair, points
        glm::vec2 drag;
        glm::vec2 expect;  // how far the view turns, in points of drag
    };
    // A bottle 6 points wide and 24 tall; its friction and pull reach 3 + 5 points across its
    // middle.
    const Case cases[] = {
        {"from the middle out", {0, 0}, {20, 0}, {5, 0}},
        {"an overshoot stops on it", {-12, 0}, {20, 0}, {15, 0}},
        {"a drag that stops short lands on it", {-12, 0}, {8, 0}, {12, 0}},
        {"towards it from afar", {-30, 0}, {20, 0}, {20, 0}},
        {"right across it", {-10, 0}, {60, 0}, {40, 0}},
        {"a long drag leaves it", {0, 0}, {100, 0}, {76, 0}},
        {"down its length", {0, 0}, {0, 4}, {0, 1}},
        {"beside it", {-20, 0}, {0, 20}, {0, 20}},
    };
    const std::vector<AimWindow> one = {};
    for (const Case& c : cases) {
        const std::vector<AimWindow> windows{{c.offset, {3, 12}}};
        const glm::vec2 out = apply_aim_friction(c.drag, {1, 1}, windows);
        EXPECT_NEAR(out.x, c.expect.x, 0.3f) << c.name;
        EXPECT_NEAR(out.y, c.expect.y, 0.3f) << c.name;
        EXPECT_EQ(apply_aim_friction(c.drag, {1, 1}, one), c.drag) << c.name << ": no bottle";
    }
}

TEST(AimAdhesion, AMovingBottleIsFollowedOnlyAsFarAsTheFingerMoves) {
    struct Case {
        const char* name;
        glm::vec2 motion;  // the bottle's own motion since the last frame, points
        glm::vec2 drag;
        glm::vec2 expect;
    };
    // The bottle has moved 3 points left of the crosshair; the finger drags down its length.
    const Case cases[] = {
        {"follows it across", {-3, 0}, {0, 3}, {3, 0.75f}},
        {"no more than the finger moved", {-30, 0}, {0, 1}, {2, 0.25f}},
        {"a still bottle is not followed", {0, 0}, {0, 3}, {0, 0.75f}},
        {"a still finger turns nothing", {-3, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<AimWindow> windows{{{-3, 0}, {3, 12}, c.motion}};
        const glm::vec2 out = apply_aim_friction(c.drag, {1, 1}, windows);
        EXPECT_NEAR(out.x, c.expect.x, 0.3f) << c.name;
        EXPECT_NEAR(out.y, c.expect.y, 0.3f) << c.name;
    }
}

TEST(LookSpeed, SavedInItsOwnKeySteppedAndHeldInRange) {
    HostOptions o;
    o.temporary_store = true;
    Host host(o);
    PrefStore& prefs = host.prefs();
    EXPECT_FLOAT_EQ(look_speed(prefs), 1.0f) << "unset reads as normal speed";
    struct Case {
        int steps;
        float expect;
        const char* label;
    };
    const Case cases[] = {{1, 1.25f, "1.25x"}, {1, 1.5f, "1.5x"},    {4, 2.0f, "2x"},
                          {1, 2.0f, "2x"},     {-3, 1.25f, "1.25x"}, {-9, 0.5f, "0.5x"}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(step_look_speed(prefs, c.steps), c.expect);
        EXPECT_FLOAT_EQ(prefs.get_float(keys::look_speed), c.expect);
        EXPECT_EQ(look_speed_label(look_speed(prefs)), c.label);
    }
    prefs.set_float(keys::look_speed, -3.0f);
    EXPECT_FLOAT_EQ(look_speed(prefs), 1.0f) << "nonsense reads as normal speed";
}

}  // namespace
}  // namespace br
