// The play-test player: it sees only what the 540x960 screen shows (bottles projected from the
// camera, hidden where something stands in front), turns the view only by thumb drags fed through
// the game's input mapping, and fires by touching the fire button.
#include "level_run.hpp"

#include "backend/gl/ui_layout.hpp"
#include "level/Gun.hpp"
#include "level/complete_failed.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"
#include "platform/ui/ui.hpp"
#include "player.hpp"
#include "progress/keys.hpp"
#include "progress/switches.hpp"

namespace br::playtest {

Player::Player(int level, std::uint32_t seed, const HumanLimits& limits, const Screen& screen)
    : level_(level),
      human_(limits, seed),
      screen_(screen),
      window_(screen.window),
      crosshair_(screen.window * 0.5f) {
    const auto fit = render::RefMapping::fit(window_);
    thumb_min_ = fit.to_window(kThumbMinRef);
    thumb_max_ = fit.to_window(kThumbMaxRef);
    thumb_home_ = fit.to_window(kThumbHomeRef);
    thumb_ = thumb_home_;
    tracker_.set_window(window_);
}

void Player::frame() {
    view_.build(engine(), host_.ads(), input_.pressed());
    pending_.window = window_;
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
            return render::RefMapping::fit(window_).to_window({cx, cy});
        }
    }
    return std::nullopt;
}

std::vector<Seen> Player::visible_bottles() {
    std::vector<Seen> out;
    const auto cam = screen_camera(engine(), window_);
    if (!cam) return out;
    for (GameObject* o : engine().all_objects()) {
        if (!is_bottle_name(o->name) || !o->live() || o->destroyed()) continue;
        const Collider* c = o->get<Collider>();
        if (!c) continue;
        const Vec3 centre(o->world_matrix() * glm::vec4(c->shape.offset, 1.0f));
        const auto at = to_screen(*cam, centre);
        if (!at || at->x < 0 || at->y < 0 || at->x > window_.x || at->y > window_.y) continue;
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

// What the screen shows under the crosshair: a bottle's glass, or whatever stands in front of it.
GameObject* Player::under_crosshair() {
    const auto cam = screen_camera(engine(), window_);
    if (!cam) return nullptr;
    const auto hit = engine().physics().raycast(cam->position, forward_of(cam->rotation), 100.0f);
    return hit ? hit->object : nullptr;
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
    if (!thumb_down_ || glm::any(glm::lessThan(next, thumb_min_)) ||
        glm::any(glm::greaterThan(next, thumb_max_))) {
        // Out of room: lift the thumb and put it down again where there is room.
        if (thumb_down_) tracker_.up(1, thumb_, pending_);
        thumb_ = thumb_home_;
        tracker_.down(1, thumb_, pending_);
        thumb_down_ = true;
        next = thumb_ + by;
    }
    thumb_ = next;
    tracker_.move(1, thumb_, pending_);
    view_moved_ += by;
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
    set_aim_assist(host_.prefs(), screen_.aim_assist);
    engine().load_scene("main_scene");
    engine().apply_pending_load();
    frame();
    frame();
    if (const auto play = button_bound_to("pause_resume.Instruction_panel")) tap(*play, 3);
    frame();
    t_ = 0;
    next_decision_ = human_.limits().reaction_s;
    for (GameObject* o : engine().all_objects())
        if (is_bottle_name(o->name) && o->live() && !o->destroyed()) standing_.insert(o);
    RunResult result;
    const double limit = engine().prefs().get_float(keys::time) + 60.0;
    while (t_ < limit && !level_over(result)) {
        const std::vector<Seen> seen = visible_bottles();
        remember_positions(seen);
        for (const Seen& s : seen)
            if (!standing_.count(s.object))
                throws_.saw(s.object, t_, human_.seen(s.at) - view_moved_, s.half);
        throws_.forget_gone(t_);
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
        // A drag goes at its pace and stops where it was meant to end, within a frame if need be.
        glm::vec2 drag_step = drag_velocity_ * kDt;
        if (glm::length(drag_step) >= glm::length(drag_left_)) drag_step = drag_left_;
        glm::vec2 velocity = pursuit_ + drag_step / kDt;
        // The thumb has a top speed, whatever the eye asks of it.
        const float speed = glm::length(velocity), top = human_.limits().drag_speed;
        if (speed > top) {
            velocity *= top / speed;
            drag_step *= top / speed;
        }
        drag_left_ -= drag_step;
        move_thumb(velocity * kDt);
        frame();
    }
    result.shots = shots_;
    result.grants = grants_;
    result.drags = drags_;
    result.looks = looks_;
    if (const Gun* gun = engine().find_component<Gun>()) result.bottles = gun->num_bottles;
    result.seconds = t_;
    result.stars = engine().prefs().get_int(keys::stars(level_));
    return result;
}

RunResult play_level(int level, std::uint32_t seed, const HumanLimits& limits,
                     const Screen& screen) {
    Player player(level, seed, limits, screen);
    return player.run();
}

}  // namespace br::playtest
