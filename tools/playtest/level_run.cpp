// The play-test player: it sees only what the 540x960 screen shows (bottles projected from the
// camera, hidden where something stands in front), turns the view only by thumb drags fed through
// the game's input mapping, and fires by touching the fire button.
#include "level_run.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "app/host.hpp"
#include "app/scene_view.hpp"
#include "app/screen_projection.hpp"
#include "app/window_input.hpp"
#include "level/Gun.hpp"
#include "level/complete_failed.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"
#include "platform/gl/input.hpp"
#include "platform/gl/ui_layout.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"

namespace br::playtest {

namespace {

constexpr float kDt = 1.0f / 60.0f;
const glm::vec2 kWindow(540, 960);
const glm::vec2 kCrosshair = kWindow * 0.5f;
// Where the aiming thumb works: clear of the fire button, the pause button and the counters.
constexpr glm::vec2 kThumbMin(60, 300), kThumbMax(360, 700), kThumbHome(200, 520);
constexpr int kMaxGrants = 5;
constexpr double kFollowEvery = 0.1;   // how often smooth pursuit corrects the thumb's speed
constexpr float kNoticedSlip = 40.0f;  // points per second

bool is_bottle_name(const std::string& n) {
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
    Player(int level, std::uint32_t seed, const HumanLimits& limits)
        : level_(level), human_(limits, seed) {
        tracker_.set_window(kWindow);
    }
    RunResult run();

private:
    Engine& engine() { return host_.engine(); }
    void frame();
    void tap(glm::vec2 at, int finger);
    std::optional<glm::vec2> button_bound_to(const std::string& op, const std::string& arg = {});
    std::vector<Seen> visible_bottles();
    glm::vec2 screen_velocity(const Seen& s, const ScreenCamera& cam);
    glm::vec2 seen_velocity(const Seen& s);
    void remember_positions(const std::vector<Seen>& seen);
    void move_thumb(glm::vec2 by);
    void decide();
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
    Host host_{options()};
    SceneView view_;
    WindowInput input_{host_, view_};
    render::PointerTracker tracker_;
    render::InputFrame pending_;
    double t_ = 0;  // seconds since the mission panel closed

    glm::vec2 thumb_ = kThumbHome;
    bool thumb_down_ = false;
    glm::vec2 drag_velocity_{0.0f};
    double drag_until_ = 0;
    glm::vec2 pursuit_{0.0f};
    double next_decision_ = 0;
    double next_follow_ = 0;
    std::optional<double> fire_at_;
    bool fire_finger_down_ = false;
    ObjectRef target_;
    double last_seen_ = 0;
    int scan_step_ = 0;
    int shots_ = 0, grants_ = 0;
    double lost_at_ = -1;
    struct Sample {
        double t;
        Vec3 world;
        glm::vec2 screen;
    };
    std::map<GameObject*, std::deque<Sample>> history_;
};

void Player::frame() {
    view_.build(engine(), host_.ads(), input_.pressed());
    pending_.window = kWindow;
    input_.apply(pending_);
    pending_ = {};
    engine().frame(kDt);
    t_ += kDt;
}

void Player::tap(glm::vec2 at, int finger) {
    tracker_.down(finger, at, pending_);
    tracker_.up(finger, at, pending_);
}

std::optional<glm::vec2> Player::button_bound_to(const std::string& op, const std::string& arg) {
    for (GameObject* o : engine().all_objects()) {
        Button* b = o->get<Button>();
        const RectXform* r = o->get<RectXform>();
        if (!b || !r || !b->pressable()) continue;
        for (const Binding& binding : b->bindings) {
            if (binding.name() != op || (!arg.empty() && binding.arg != arg)) continue;
            float cx = 0, cy = 0;
            r->world_center(cx, cy);
            return render::RefMapping::fit(kWindow).to_window({cx, cy});
        }
    }
    return std::nullopt;
}

std::vector<Seen> Player::visible_bottles() {
    std::vector<Seen> out;
    const auto cam = screen_camera(engine(), kWindow);
    if (!cam) return out;
    for (GameObject* o : engine().all_objects()) {
        if (!is_bottle_name(o->name) || !o->live() || o->destroyed()) continue;
        const Collider* c = o->get<Collider>();
        if (!c) continue;
        const Vec3 centre(o->world_matrix() * glm::vec4(c->shape.offset, 1.0f));
        const auto at = to_screen(*cam, centre);
        if (!at || at->x < 0 || at->y < 0 || at->x > kWindow.x || at->y > kWindow.y) continue;
        // Hidden when something else is in front of its middle.
        const Vec3 to = centre - cam->position;
        const auto hit =
            engine().physics().raycast(cam->position, glm::normalize(to), glm::length(to) + 0.1f);
        if (!hit || hit->object != o) continue;
        const float depth = glm::length(to);
        const float scale = glm::length(Vec3(o->world_matrix()[0]));
        const float radius = c->shape.half_extents.x * scale;
        const float half_height = c->shape.half_extents.y * scale;
        out.push_back({o, centre, *at, glm::vec2(radius, half_height) * cam->focal() / depth});
    }
    return out;
}

void Player::remember_positions(const std::vector<Seen>& seen) {
    for (const Seen& s : seen) {
        auto& h = history_[s.object];
        h.push_back({t_, s.world, s.at});
        while (h.size() > 2 && t_ - h[1].t > 0.1) h.pop_front();
    }
}

// How the target moves across the screen by itself (the eye separates that from the view's turn).
glm::vec2 Player::screen_velocity(const Seen& s, const ScreenCamera& cam) {
    const auto it = history_.find(s.object);
    if (it == history_.end() || it->second.size() < 2) return glm::vec2(0.0f);
    const Sample& first = it->second.front();
    const double then = first.t;
    if (t_ - then < 0.03) return glm::vec2(0.0f);
    const auto before = to_screen(cam, first.world);
    if (!before) return glm::vec2(0.0f);
    return (s.at - *before) / static_cast<float>(t_ - then);
}

// How fast the target crosses the screen as the eye sees it, the view's own turn included.
glm::vec2 Player::seen_velocity(const Seen& s) {
    const auto it = history_.find(s.object);
    if (it == history_.end() || it->second.size() < 2) return glm::vec2(0.0f);
    const Sample& first = it->second.front();
    if (t_ - first.t < 0.03) return glm::vec2(0.0f);
    return (s.at - first.screen) / static_cast<float>(t_ - first.t);
}

void Player::move_thumb(glm::vec2 by) {
    if (by == glm::vec2(0.0f)) return;
    glm::vec2 next = thumb_ + by;
    if (!thumb_down_ || glm::any(glm::lessThan(next, kThumbMin)) ||
        glm::any(glm::greaterThan(next, kThumbMax))) {
        // Out of room: lift the thumb and put it down again where there is room.
        if (thumb_down_) tracker_.up(1, thumb_, pending_);
        thumb_ = kThumbHome;
        tracker_.down(1, thumb_, pending_);
        thumb_down_ = true;
        next = thumb_ + by;
    }
    thumb_ = next;
    tracker_.move(1, thumb_, pending_);
}

void Player::aim_at(const Seen& target) {
    const auto cam = screen_camera(engine(), kWindow);
    const glm::vec2 v = screen_velocity(target, *cam);
    const glm::vec2 off = human_.seen(target.at) - kCrosshair;
    // The thumb follows the target's own motion, so only the offset needs a drag.
    pursuit_ = -human_.pursued(v);
    if (std::abs(off.x) < target.half.x * 0.8f && std::abs(off.y) < target.half.y * 0.8f) {
        fire_at_ = t_ + human_.limits().tap_delay_s;
        next_decision_ = *fire_at_ + human_.limits().reaction_s;
        return;
    }
    // A target sliding across the crosshair: time the tap for when it passes under it, as a
    // person leads a moving target instead of chasing it.
    const glm::vec2 r = seen_velocity(target);
    const float speed2 = glm::dot(r, r);
    if (speed2 > 400.0f) {
        const double tc = -glm::dot(off, r) / speed2;
        const glm::vec2 miss = off + r * static_cast<float>(tc);
        const double lead = human_.limits().tap_delay_s;
        if (tc >= lead && tc <= lead + human_.limits().reaction_s &&
            std::abs(miss.x) < target.half.x * 0.7f && std::abs(miss.y) < target.half.y * 0.7f) {
            fire_at_ = t_ + tc + human_.timing_error();
            next_decision_ = *fire_at_ + human_.limits().reaction_s;
            return;
        }
    }
    const glm::vec2 drag = human_.drag_end(-off);
    const double seconds = std::max(static_cast<double>(kDt), human_.drag_seconds(drag));
    drag_velocity_ = drag / static_cast<float>(seconds);
    drag_until_ = t_ + seconds;
    next_decision_ = drag_until_ + human_.limits().reaction_s;
}

// Smooth pursuit: every tenth of a second the eye sees how fast the target slips across the
// screen and the thumb speeds up or slows down to cancel most of that slip.
void Player::follow(const std::vector<Seen>& seen) {
    if (!target_ || t_ < next_follow_) return;
    next_follow_ = t_ + kFollowEvery;
    for (const Seen& s : seen)
        if (s.object == target_.get()) {
            // The slip the thumb has not yet cancelled: the target's own motion against the
            // thumb's pursuit (the eye tells the view's turn from the target's motion).
            const auto cam = screen_camera(engine(), kWindow);
            const glm::vec2 slip = screen_velocity(s, *cam) + pursuit_;
            // Slower slips than this go unnoticed: a still target is not chased.
            if (glm::length(slip) > kNoticedSlip) pursuit_ -= human_.pursued(slip) * 0.8f;
        }
}

// Nothing to shoot in view while bottles remain: look half a window to either side of where the
// view started, back and forth.
void Player::scan() {
    bool any_live = false;
    for (GameObject* o : engine().all_objects())
        any_live = any_live || (is_bottle_name(o->name) && o->live() && !o->destroyed());
    if (!any_live) return;  // nothing out yet (a launcher's next throw): wait where we look
    const float dir = (scan_step_ % 2 == 0) ? 1.0f : -1.0f;
    const glm::vec2 drag(dir * kWindow.x * (scan_step_ == 0 ? 0.5f : 1.0f), 0.0f);
    ++scan_step_;
    const double seconds = human_.drag_seconds(drag);
    drag_velocity_ = drag / static_cast<float>(seconds);
    drag_until_ = t_ + seconds;
    pursuit_ = glm::vec2(0.0f);
    next_decision_ = drag_until_ + human_.limits().reaction_s;
}

void Player::decide() {
    const double reaction = human_.limits().reaction_s;
    if (host_.ads().fullscreen_showing()) {
        tap(kCrosshair, 3);
        next_decision_ = t_ + reaction;
        return;
    }
    const std::vector<Seen> seen = visible_bottles();
    const Seen* target = nullptr;
    for (const Seen& s : seen)
        if (target_ && s.object == target_.get()) target = &s;
    if (!target && !seen.empty()) {
        // A new target: the nearest to the crosshair, and a moment to take it in.
        target = &*std::min_element(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
            return glm::length(a.at - kCrosshair) < glm::length(b.at - kCrosshair);
        });
        target_ = ObjectRef(target->object);
        pursuit_ = glm::vec2(0.0f);
        next_decision_ = t_ + reaction;
        return;
    }
    if (target) {
        last_seen_ = t_;
        scan_step_ = 0;
        aim_at(*target);
        return;
    }
    target_ = ObjectRef();
    pursuit_ = glm::vec2(0.0f);
    next_decision_ = t_ + reaction;
    if (t_ - last_seen_ > 1.0) scan();
}

bool Player::level_over(RunResult& result) {
    complete_failed* outcome = engine().find_component<complete_failed>();
    if (outcome && outcome->lvl_cmp) {
        result.won = true;
        return true;
    }
    if (!complete_failed::temp) {
        lost_at_ = -1;
        return false;
    }
    if (lost_at_ < 0) lost_at_ = t_;
    // Where the bullets cannot break every bottle, the game's extra-shot grants are part of the
    // level: take them as a player would. Elsewhere a loss is a loss.
    const PrefStore& prefs = engine().prefs();
    const bool needs_grants = prefs.get_int(keys::totalShots) < prefs.get_int(keys::totalBottles);
    if (needs_grants && grants_ < kMaxGrants && t_ - lost_at_ > 1.0 + human_.limits().reaction_s) {
        auto grant = button_bound_to("test_reward.Get_button", "shots");
        if (!grant) grant = button_bound_to("test_reward.Get_button", "time");
        if (grant) {
            tap(*grant, 3);
            ++grants_;
            lost_at_ = -1;
            next_decision_ = t_ + human_.limits().reaction_s;
            return false;
        }
    }
    return t_ - lost_at_ > 4.0;
}

RunResult Player::run() {
    host_.prefs().set_string(keys::level_name, keys::level_name_of(level_));
    host_.prefs().set_int(keys::level_num, level_);
    engine().load_scene("main_scene");
    engine().apply_pending_load();
    frame();
    frame();
    if (const auto play = button_bound_to("pause_resume.Instruction_panel")) tap(*play, 3);
    frame();
    t_ = 0;
    next_decision_ = human_.limits().reaction_s;
    RunResult result;
    const double limit = engine().prefs().get_float(keys::time) + 60.0;
    while (t_ < limit && !level_over(result)) {
        const std::vector<Seen> seen = visible_bottles();
        remember_positions(seen);
        if (fire_at_ && t_ >= *fire_at_) {
            const glm::vec2 fire = button_bound_to("Gun.shoot").value_or(glm::vec2(435, 825));
            // The thumb lands somewhere on the button, not on its exact middle.
            const glm::vec2 jitter(human_.uniform() * 30 - 15, human_.uniform() * 30 - 15);
            tracker_.down(2, fire + jitter, pending_);
            fire_finger_down_ = true;
            fire_at_.reset();
            ++shots_;
        } else if (fire_finger_down_) {
            tracker_.up(2, glm::vec2(435, 825), pending_);
            fire_finger_down_ = false;
        }
        if (t_ >= next_decision_ && !fire_at_) decide();
        follow(seen);
        glm::vec2 velocity = pursuit_;
        if (t_ < drag_until_) velocity += drag_velocity_;
        // The thumb has a top speed, whatever the eye asks of it.
        const float speed = glm::length(velocity), top = human_.limits().drag_speed;
        if (speed > top) velocity *= top / speed;
        move_thumb(velocity * kDt);
        frame();
    }
    result.shots = shots_;
    result.grants = grants_;
    result.seconds = t_;
    result.stars = engine().prefs().get_int(keys::stars(level_));
    return result;
}

}  // namespace

RunResult play_level(int level, std::uint32_t seed, const HumanLimits& limits) {
    Player player(level, seed, limits);
    return player.run();
}

}  // namespace br::playtest
