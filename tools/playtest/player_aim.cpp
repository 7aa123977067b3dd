// How the play-test player decides what to do next: which bottle to take, how to drag onto it,
// following a moving one, timing taps for thrown ones, looking about when nothing is in view.
#include <algorithm>
#include <cmath>

#include "level/Gun.hpp"
#include "player.hpp"

namespace br::playtest {

void Player::aim_at(const Seen& target) {
    const auto cam = screen_camera(engine(), window_);
    const glm::vec2 v = screen_velocity(target, *cam);
    const glm::vec2 off = human_.seen(target.at) - crosshair_;
    // The thumb follows the target's own motion, so only the offset needs a drag.
    pursuit_ = -human_.pursued(v);
    // On the bottle's outline, and on glass rather than the crate or barrel in front of it.
    if (std::abs(off.x) < target.half.x * 0.8f && std::abs(off.y) < target.half.y * 0.8f &&
        under_crosshair() == target.object) {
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
    drag_by(-off);
}

// A drag meant to move the scene by `intended`, ending off by the hand's spread.
void Player::drag_by(glm::vec2 intended) {
    ++drags_;
    const glm::vec2 drag = human_.drag_end(intended);
    const double seconds = std::max(static_cast<double>(kDt), human_.drag_seconds(drag));
    drag_velocity_ = drag / static_cast<float>(seconds);
    drag_left_ = drag;
    drag_until_ = t_ + seconds;
    next_decision_ = drag_until_ + human_.limits().reaction_s;
}

// Smooth pursuit: every tenth of a second the eye sees how fast the target slips across the
// crosshair and the thumb speeds up or slows down to cancel most of that slip. The slip is judged
// from the screen, as the view really turned (the game's aim may turn it more or less than the
// thumb moved), while the thumb only pursues: a correction drag's own motion is not mistaken for
// it.
void Player::follow(const std::vector<Seen>& seen) {
    if (!target_ || t_ < next_follow_ || t_ < drag_until_ + kFollowEvery) return;
    next_follow_ = t_ + kFollowEvery;
    for (const Seen& s : seen)
        if (s.object == target_.get()) {
            const glm::vec2 slip = seen_velocity(s);
            // Slower slips than this go unnoticed: a still target is not chased.
            if (glm::length(slip) > kNoticedSlip) pursuit_ -= human_.pursued(slip) * 0.8f;
        }
}

// Thrown bottles. Once one throw has been watched from start to end, the thumb holds the aim on
// the point where throws hang almost still and the firing thumb taps as the next one gets there,
// timed from how it came along the path; before that the player watches and fires only at a throw
// that stops under the crosshair by itself. It never chases one.
void Player::decide_thrown(const std::vector<Seen>& thrown) {
    const HumanLimits& h = human_.limits();
    target_ = ObjectRef();
    pursuit_ = glm::vec2(0.0f);
    const auto aim = throws_.aim();
    for (const Seen& s : thrown) {
        if (shot_at_.count(s.object) || throws_.watched(s.object, t_) < h.reaction_s) continue;
        if (aim) {
            const auto arrival = throws_.arrival(s.object);
            if (!arrival || *arrival - t_ < h.tap_delay_s) continue;
            fire_at_ = *arrival + human_.timing_error();
        } else {
            const glm::vec2 off = glm::abs(human_.seen(s.at) - crosshair_);
            const glm::vec2 slide = glm::abs(seen_velocity(s)) * static_cast<float>(h.tap_delay_s);
            if (glm::any(glm::greaterThan(off, s.half * 0.6f)) ||
                glm::any(glm::greaterThan(slide, s.half * 0.3f)))
                continue;
            fire_at_ = t_ + h.tap_delay_s;
        }
        shot_at_.insert(s.object);
        next_decision_ = *fire_at_ + h.reaction_s;
        return;
    }
    next_decision_ = t_ + kFollowEvery;
    // The aim is held while a throw is in the air, and once it has been seen to sit right, until
    // a throw shows the point better.
    if (!thrown.empty() || !aim || aim_checked_ == throws_.version()) return;
    const glm::vec2 off = human_.seen(aim->at + view_moved_) - crosshair_;
    if (std::abs(off.x) > aim->half.x * 0.3f || std::abs(off.y) > aim->half.y * 0.3f)
        drag_by(-off);
    else
        aim_checked_ = throws_.version();
}

// Nothing to shoot in view while bottles remain: look half a window to either side of where the
// view started, back and forth.
void Player::scan() {
    bool any_live = false;
    for (GameObject* o : engine().all_objects())
        any_live = any_live || (is_bottle_name(o->name) && o->live() && !o->destroyed());
    if (!any_live) return;  // nothing out yet (a launcher's next throw): wait where we look
    const float dir = (scan_step_ % 2 == 0) ? 1.0f : -1.0f;
    const glm::vec2 drag(dir * window_.x * (scan_step_ == 0 ? 0.5f : 1.0f), 0.0f);
    ++scan_step_;
    ++looks_;
    const double seconds = human_.drag_seconds(drag);
    drag_velocity_ = drag / static_cast<float>(seconds);
    drag_left_ = drag;
    drag_until_ = t_ + seconds;
    pursuit_ = glm::vec2(0.0f);
    next_decision_ = drag_until_ + human_.limits().reaction_s;
}

void Player::decide() {
    const double reaction = human_.limits().reaction_s;
    if (host_.ads().fullscreen_showing()) {
        tap(crosshair_, 3);
        next_decision_ = t_ + reaction;
        return;
    }
    std::vector<Seen> seen = visible_bottles(), thrown;
    for (const Seen& s : seen)
        if (!standing_.count(s.object)) thrown.push_back(s);
    seen.erase(std::remove_if(seen.begin(), seen.end(),
                              [this](const Seen& s) { return !standing_.count(s.object); }),
               seen.end());
    if (!thrown.empty() || (seen.empty() && throws_.aim())) {
        decide_thrown(thrown);
        return;
    }
    const Seen* target = nullptr;
    for (const Seen& s : seen)
        if (target_ && s.object == target_.get()) target = &s;
    if (!target && !seen.empty()) {
        // A new target: the nearest to the crosshair, and a moment to take it in.
        target = &*std::min_element(seen.begin(), seen.end(), [this](const Seen& a, const Seen& b) {
            return glm::length(a.at - crosshair_) < glm::length(b.at - crosshair_);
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

}  // namespace br::playtest
