// The player's third-person character: movement from the axes, melee strikes, health display.
#include "enemy_mode/character/player_character.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "enemy_mode/character/melee_enemy.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"
#include "platform/ui/ui.hpp"

namespace br {

namespace {

// Inside this distance a strike lands whichever way the character faces.
constexpr float kPointBlank = 0.5f;

// Returns a list of its own, so attack() deals damage without being in the middle of a walk over
// the engine's objects.
std::vector<MeleeEnemy*> living_enemies(Engine& e) {
    std::vector<MeleeEnemy*> out;
    for (GameObject* o : e.all_objects()) {
        if (!o->live()) continue;
        if (MeleeEnemy* m = o->get<MeleeEnemy>(); m && m->active() && m->alive()) out.push_back(m);
    }
    return out;
}

}  // namespace

void PlayerCharacter::bind(ClassBindings& b) {
    Character::bind(b);
    b.field("move_speed", &PlayerCharacter::move_speed);
    b.field("attack_damage", &PlayerCharacter::attack_damage);
    b.field("attack_range", &PlayerCharacter::attack_range);
    b.field("attack_arc", &PlayerCharacter::attack_arc);
    b.field("attack_cooldown", &PlayerCharacter::attack_cooldown);
    b.field("arena_half_size", &PlayerCharacter::arena_half_size);
    b.field("horizontal_axis", &PlayerCharacter::horizontal_axis);
    b.field("vertical_axis", &PlayerCharacter::vertical_axis);
    b.field("attack_axis", &PlayerCharacter::attack_axis);
    b.field("swing_sound", &PlayerCharacter::swing_sound);
    b.field("health_text", &PlayerCharacter::health_text);
    b.op("attack", &PlayerCharacter::attack);
}

void PlayerCharacter::update() {
    if (!anchored_) {
        // The arena is wherever the level put the character before play began.
        anchor_ = object().position();
        anchored_ = true;
    }
    // Walking comes before the attack, so a strike is measured from this frame's position. A held
    // attack axis calls attack() every frame, and the cooldown there sets the pace.
    if (alive()) walk(stick());
    if (engine().axis(attack_axis) > 0.0f) attack();
    keep_in_arena();
    update_body();
    show_health();
}

Vec3 PlayerCharacter::stick() const {
    Engine& e = engine();
    float h = e.axis(horizontal_axis), v = e.axis(vertical_axis);
    // The mouse axes count only when both movement axes are exactly 0, so the two sources never
    // mix.
    if (h == 0.0f && v == 0.0f) {
        h = std::clamp(e.axis("Mouse X"), -1.0f, 1.0f);
        v = std::clamp(e.axis("Mouse Y"), -1.0f, 1.0f);
    }
    Vec3 s(h, 0.0f, v);
    const float len = glm::length(s);
    // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
    // Shorter values pass unchanged, so a slight tilt walks slowly.
    return len > 1.0f ? s / len : s;
}

void PlayerCharacter::walk(Vec3 stick_value) {
    // Tiny input is dropped before face(), so the character keeps its heading when the stick is
    // released.
    if (glm::length(stick_value) < 0.01f) return;
    GameObject& o = object();
    o.set_position(o.position() + stick_value * move_speed * engine().delta_time());
    face(stick_value);
}

void PlayerCharacter::keep_in_arena() {
    // A half size of 0 or less turns the limit off.
    if (arena_half_size <= 0.0f || !anchored_) return;
    GameObject& o = object();
    const Vec3 p = o.position();
    // x and z are clamped separately around the anchor and height is left alone. An anchor at x =
    // 3 with a half size of 11 allows -8 to 14.
    const Vec3 kept(std::clamp(p.x, anchor_.x - arena_half_size, anchor_.x + arena_half_size), p.y,
                    std::clamp(p.z, anchor_.z - arena_half_size, anchor_.z + arena_half_size));
    if (kept != p) o.set_position(kept);
}

void PlayerCharacter::attack() {
    Engine& e = engine();
    if (!alive() || e.time() < next_attack_at_) return;
    // The cooldown, sound and swing come before the search for enemies, so a miss costs as much as
    // a hit.
    next_attack_at_ = e.time() + attack_cooldown;
    if (swing_sound) swing_sound->play();
    show_strike();
    const Vec3 me = object().position();
    std::vector<MeleeEnemy*> in_reach;
    for (MeleeEnemy* m : living_enemies(e))
        if (flat_distance(me, m->object().position()) <= attack_range) in_reach.push_back(m);
    if (in_reach.empty()) return;
    auto nearer = [&me](MeleeEnemy* a, MeleeEnemy* b) {
        return flat_distance(me, a->object().position()) <
               flat_distance(me, b->object().position());
    };
    // min_element needs a non-empty list to be dereferenced, which the return above ensures.
    MeleeEnemy* nearest = *std::min_element(in_reach.begin(), in_reach.end(), nearer);
    face(nearest->object().position() - me);
    // Half the arc lies on each side: 140 degrees gives 70, whose cosine is about 0.34, and a
    // larger dot product means closer to straight ahead.
    const float min_cos = std::cos(glm::radians(attack_arc * 0.5f));
    // Read after face(), so the arc is centred on the heading that call leaves.
    const Vec3 ahead = flat(object().forward());
    for (MeleeEnemy* m : in_reach) {
        const Vec3 to = flat(m->object().position() - me);
        const float dist = glm::length(to);
        // The point-blank test comes first and also short-circuits the division when an enemy
        // stands at distance 0.
        if (dist <= kPointBlank || glm::dot(glm::normalize(ahead), to / dist) >= min_cos)
            m->take_damage(attack_damage);
    }
}

void PlayerCharacter::show_health() {
    // Rounds up, so 0.4 health shows as 1 and 0 appears only once health is 0 or below.
    const int shown = static_cast<int>(std::ceil(std::max(health, 0.0f)));
    // The text is rewritten only when the number changes. The initial -1 matches no shown value,
    // so the first write goes through, and nothing is recorded while health_text is unset.
    if (!health_text || shown == shown_health_) return;
    shown_health_ = shown;
    health_text->text = fmt::format("Health : {}", shown);
}

BR_REGISTER_CLASS(PlayerCharacter);

}  // namespace br
