// Health, hits and the body's look shared by the player's character and the enemies.
#include "enemy_mode/character/character.hpp"

#include "enemy_mode/character/figure.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/media/media.hpp"
#include "platform/media/visual.hpp"

namespace br {

namespace {

constexpr double kFlashSeconds = 0.12;
constexpr glm::vec4 kFlashColor{1.0f, 1.0f, 1.0f, 1.0f};
// Multiplies the colour but not the alpha: a channel of 0.8 becomes 0.36 on a dead body.
constexpr float kBodyDarkening = 0.45f;
constexpr float kLyingHeight = 0.3f;

}  // namespace

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

float flat_distance(Vec3 a, Vec3 b) {
    return glm::length(flat(b - a));
}

// The killing hit still flashes and plays its effects, because alive() is tested before the
// subtraction. Health may end below zero: 10 less 25 leaves -15, and later calls return at once.
void Character::take_damage(float amount) {
    if (!alive()) return;
    health -= amount;
    flash_until_ = engine().time() + kFlashSeconds;
    if (hit_sound) hit_sound->play();
    if (hit_effect) hit_effect->play();
}

void Character::bind(ClassBindings& b) {
    b.field("health", &Character::health);
    b.field("max_health", &Character::max_health);
    b.field("body", &Character::body);
    b.field("figure", &Character::figure);
    b.field("hit_sound", &Character::hit_sound);
    b.field("hit_effect", &Character::hit_effect);
}

void Character::show_strike() {
    if (figure) figure->swing();
}

// The figure and the plain body are handled independently, and either may be absent. For a dead
// character fall() is called again on every update, so it must bear repeated calls.
void Character::update_body() {
    if (Figure* f = figure.get()) {
        if (alive())
            f->set_flash(engine().time() < flash_until_);
        else
            f->fall();
    }
    Visual* v = body.get();
    if (!v) return;
    // The body's own colour is saved before the first tint is written; saved later, it could be
    // the flash white or the darkened shade.
    if (!body_color_known_) {
        body_color_ = v->color;
        body_color_known_ = true;
    }
    if (!alive()) {
        // Worked out from the saved colour each time, so the darkening does not build up from
        // frame to frame.
        v->color = glm::vec4(glm::vec3(body_color_) * kBodyDarkening, body_color_.w);
        if (!lying_) {
            // The body falls over backwards: its long axis ends along the ground.
            GameObject& o = v->object();
            o.local_position.y = kLyingHeight;
            o.set_local_euler_angles(Vec3(-90.0f, 0.0f, 0.0f));
            o.touch_transform();
            lying_ = true;
        }
        return;
    }
    v->color = engine().time() < flash_until_ ? kFlashColor : body_color_;
}

void Character::face(Vec3 direction) {
    const Vec3 d = flat(direction);
    // A direction that is zero or purely vertical has no heading, and normalising it would divide
    // by zero, so the current rotation stays.
    if (glm::length(d) < 1e-4f) return;
    object().set_rotation(look_rotation(glm::normalize(d)));
}

}  // namespace br
