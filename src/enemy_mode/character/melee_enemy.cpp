// The melee enemy: periodic target search with its two hooks, chasing, striking, and its body's
// end.
#include "enemy_mode/character/melee_enemy.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

namespace {

// An enemy stops a little inside its reach, so a target that steps back is still struck.
constexpr float kStopFraction = 0.85f;

// Gives null both for an empty reference and for an object without a Character, so callers need
// one test.
Character* character_of(const ObjectRef& o) {
    return o ? o->get<Character>() : nullptr;
}

}  // namespace

void MeleeEnemy::bind(ClassBindings& b) {
    Character::bind(b);
    b.field("sight_range", &MeleeEnemy::sight_range);
    b.field("move_speed", &MeleeEnemy::move_speed);
    b.field("attack_range", &MeleeEnemy::attack_range);
    b.field("attack_damage", &MeleeEnemy::attack_damage);
    b.field("attack_cooldown", &MeleeEnemy::attack_cooldown);
    b.field("attack_windup", &MeleeEnemy::attack_windup);
    b.field("search_interval", &MeleeEnemy::search_interval);
    b.field("personal_space", &MeleeEnemy::personal_space);
    b.field("corpse_seconds", &MeleeEnemy::corpse_seconds);
    b.field("target_tag", &MeleeEnemy::target_tag);
    b.field("target", &MeleeEnemy::target);
    b.op("search_step", &MeleeEnemy::search_step);
}

void MeleeEnemy::start() {
    start_routine("SearchLoop", SearchLoop());
}

Routine MeleeEnemy::SearchLoop() {
    for (;;) {
        // The first search runs before any wait. The interval is read anew each round, so a
        // changed value applies from the next wait.
        search_step();
        co_await seconds(search_interval > 0.0f ? search_interval : 0.0f);
    }
}

void MeleeEnemy::search_step() {
    if (!alive()) {
        // The hook runs before the target is cleared, so an override can still see whom the enemy
        // was after.
        on_dead_search_step();
        target = ObjectRef();
        // died_at_ is stamped by update(), so a search that finds the enemy dead first leaves the
        // hiding to a later one. The body goes at the first search past the limit: with the
        // defaults, roughly 3 to 3.5 s after death.
        if (died_at_ >= 0.0 && engine().time() - died_at_ >= corpse_seconds)
            object().set_shown(false);
        return;
    }
    // A target that passes the hook is kept, even when it has left sight_range or another one is
    // now nearer.
    if (!is_target_alive()) target = ObjectRef();
    if (!target) target = find_target();
}

bool MeleeEnemy::is_target_alive() {
    const Character* c = character_of(target);
    return c && c->alive();
}

ObjectRef MeleeEnemy::find_target() const {
    const Vec3 me = object().position();
    GameObject* best = nullptr;
    // Serves as both the sight limit and the best distance so far. With a range of 14, a candidate
    // at 10 is taken and then replaced by one at 6.
    float best_distance = sight_range;
    for (GameObject* o : engine().find_all_with_tag(target_tag)) {
        const Character* c = o->get<Character>();
        const float d = flat_distance(me, o->position());
        if (c && c->alive() && o != &object() && d <= best_distance) {
            best = o;
            best_distance = d;
        }
    }
    return best ? best->ref() : ObjectRef();
}

void MeleeEnemy::update() {
    if (!alive()) {
        // Stamped once, on the first update after death, and read by search_step() to time the
        // hiding.
        if (died_at_ < 0.0) died_at_ = engine().time();
        update_body();
        return;
    }
    // Between searches the enemy trusts what it sees: a fallen target is not struck again.
    if (Character* victim = character_of(target); victim && victim->alive())
        chase_and_strike(*victim);
    else
        in_reach_ = false;
    update_body();
}

void MeleeEnemy::chase_and_strike(Character& victim) {
    Engine& e = engine();
    GameObject& o = object();
    const Vec3 to = flat(victim.object().position() - o.position());
    const float dist = glm::length(to);
    face(to);
    Vec3 step = keep_apart();
    const float stop_at = attack_range * kStopFraction;
    // The step is capped at the distance left, so the enemy never walks past its stopping point.
    // With the defaults that is 1.275 m: from 1.3 m it moves at most 0.025 m.
    if (dist > stop_at) step += to / dist * std::min(move_speed * e.delta_time(), dist - stop_at);
    if (glm::length(step) > 0.0f) o.set_position(o.position() + step);
    // dist was measured before the step, so reach is judged from where the enemy stood when the
    // frame began.
    if (dist > attack_range) {
        in_reach_ = false;
        return;
    }
    if (!in_reach_) {
        in_reach_ = true;
        // The wind-up applies on entering reach, and max() keeps a cooldown that is still running.
        // After a strike at 10.0 s, coming back into reach at 10.5 s still waits until 11.5 s, not
        // 10.9 s.
        next_attack_at_ = std::max(next_attack_at_, e.time() + attack_windup);
    }
    if (e.time() < next_attack_at_) return;
    next_attack_at_ = e.time() + attack_cooldown;
    show_strike();
    victim.take_damage(attack_damage);
}

// A small push away from the living enemies of the same group that stand too close.
Vec3 MeleeEnemy::keep_apart() const {
    const GameObject* group = object().parent();
    if (!group || personal_space <= 0.0f) return Vec3(0.0f);
    const Vec3 me = object().position();
    Vec3 push(0.0f);
    for (const GameObject* other : group->children()) {
        const MeleeEnemy* m = other->get<MeleeEnemy>();
        if (!m || m == this || !m->alive() || !other->live()) continue;
        const Vec3 away = flat(me - other->position());
        const float d = glm::length(away);
        // Enemies on the same spot have no direction to part in, and dividing by such a distance
        // would blow up.
        if (d >= personal_space || d < 1e-4f) continue;
        // Each enemy takes half the overlap because its neighbour does the same: at 0.9 m with a
        // space of 1.1 m, both move 0.1 m.
        push += away / d * (personal_space - d) * 0.5f;
    }
    // Pushes from several neighbours add up, so their sum is limited to one frame of walking.
    const float max_push = move_speed * engine().delta_time();
    const float len = glm::length(push);
    return len > max_push ? push / len * max_push : push;
}

BR_REGISTER_CLASS(MeleeEnemy);

}  // namespace br
