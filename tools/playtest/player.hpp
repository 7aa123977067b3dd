// The play-test player's parts shared by its files: what the screen shows of a bottle, the window
// and thumb layout, and the player itself.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/host.hpp"
#include "app/scene_view.hpp"
#include "app/screen_projection.hpp"
#include "app/window_input.hpp"
#include "backend/gl/input.hpp"
#include "human.hpp"
#include "level_run.hpp"
#include "throw_memory.hpp"

namespace br::playtest {

inline constexpr float kDt = 1.0f / 60.0f;
// Where the aiming thumb works, in the UI's reference frame (the layout fits it to the screen):
// clear of the fire button, the pause button and the counters.
inline constexpr glm::vec2 kThumbMinRef(120, 600), kThumbMaxRef(720, 1400),
    kThumbHomeRef(400, 1040);
inline constexpr int kMaxGrants = 5;
inline constexpr double kFollowEvery = 0.1;   // how often smooth pursuit corrects the thumb's speed
inline constexpr float kNoticedSlip = 40.0f;  // points per second

inline bool is_bottle_name(const std::string& n) {
    return n == "GB" || n == "RB" || n == "OB" || n == "YB" || n == "BB";
}

// A bottle as the screen shows it.
struct Seen {
    GameObject* object;
    Vec3 world;      // centre of its collider
    glm::vec2 at;    // window points
    glm::vec2 half;  // half width and height on screen
};

class Player {
public:
    Player(int level, std::uint32_t seed, const HumanLimits& limits, const Screen& screen);
    RunResult run();

private:
    Engine& engine() { return host_.engine(); }
    void frame();
    void tap(glm::vec2 at, int finger);
    std::optional<glm::vec2> button_bound_to(const std::string& op, const std::string& arg = {});
    std::vector<Seen> visible_bottles();
    GameObject* under_crosshair();
    glm::vec2 screen_velocity(const Seen& s, const ScreenCamera& cam);
    glm::vec2 seen_velocity(const Seen& s);
    void remember_positions(const std::vector<Seen>& seen);
    void move_thumb(glm::vec2 by);
    void decide();
    void decide_thrown(const std::vector<Seen>& thrown);
    void drag_by(glm::vec2 intended);
    void aim_at(const Seen& target);
    void scan();
    void follow(const std::vector<Seen>& seen);
    bool level_over(RunResult& result);

    static HostOptions options() {
        HostOptions o;
        o.temporary_store = true;
        return o;
    }

    int level_;
    Human human_;
    Screen screen_;
    glm::vec2 window_, crosshair_;
    glm::vec2 thumb_min_, thumb_max_, thumb_home_;
    Host host_{options()};
    SceneView view_;
    WindowInput input_{host_, view_};
    render::PointerTracker tracker_;
    render::InputFrame pending_;
    double t_ = 0;  // seconds since the mission panel closed

    glm::vec2 thumb_{0.0f};
    bool thumb_down_ = false;
    glm::vec2 drag_velocity_{0.0f};
    glm::vec2 drag_left_{0.0f};  // of the current drag, still to go
    double drag_until_ = 0;
    glm::vec2 pursuit_{0.0f};
    double next_decision_ = 0;
    double next_follow_ = 0;
    std::optional<double> fire_at_;
    bool fire_finger_down_ = false;
    ObjectRef target_;
    double last_seen_ = 0;
    int scan_step_ = 0;
    int shots_ = 0, grants_ = 0, drags_ = 0, looks_ = 0;
    double lost_at_ = -1;
    struct Sample {
        double t;
        Vec3 world;
        glm::vec2 screen;
    };
    std::map<GameObject*, std::deque<Sample>> history_;
    // Thrown bottles: the ones that were not standing in the level when it began.
    std::set<GameObject*> standing_, shot_at_;
    ThrowMemory throws_;
    glm::vec2 view_moved_{0.0f};  // the drags made so far: the scene has followed them
    int aim_checked_ = -1;        // the aim point the crosshair was last seen to sit on
};

}  // namespace br::playtest
