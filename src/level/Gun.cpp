// The player's gun: one shot per press of the fire button.
#include "level/Gun.hpp"

#include <array>
#include <string>

#include "level/Target.hpp"
#include "level/refs.hpp"
#include "menu/start_game.hpp"
#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"
#include "platform/engine/registry.hpp"
#include "platform/prefs/store.hpp"
#include "progress/keys.hpp"

namespace br {
namespace {

// Bottle names in the order of their broken models in `desBottles`.
constexpr std::array<const char*, 5> kBottleNames{"GB", "RB", "OB", "YB", "BB"};

int bottle_index(const std::string& name) {
    for (std::size_t i = 0; i < kBottleNames.size(); ++i)
        if (name == kBottleNames[i]) return static_cast<int>(i);
    return -1;
}

void set_texts(const std::vector<Ref<Text>>& texts, int value) {
    for (const Ref<Text>& t : texts) refs::set_text(t, std::to_string(value));
}

}  // namespace

void Gun::describe_statics(Description& d) {
    d.field("num_shot", num_shot);
}

void Gun::describe(Description& d) {
    d.field("num_bottles", num_bottles);
    d.field("shots", shots);
    d.field("destoyed_bottles", destoyed_bottles);
    d.field("damage", damage);
    d.field("range", range);
    d.field("impactForce", impactForce);
    d.field("fireRate", fireRate);
    d.field("fpsCam", fpsCam);
    d.field("fire", fire);
    d.field("fire2", fire2);
    d.field("fire3", fire3);
    d.field("fire4", fire4);
    d.field("muzzleFlash", muzzleFlash);
    d.field("impact", impact);
    d.field("nextTimeToFire", nextTimeToFire);
    d.field("destructed_kaddu", destructed_kaddu);
    d.field("destructed_bottle1", destructed_bottle1);
    d.field("destructed_bottle2", destructed_bottle2);
    d.field("destructed_crate", destructed_crate);
    d.field("gun_shot", gun_shot);
    d.field("glass_break", glass_break);
    d.field("wood_break", wood_break);
    d.field("XP", XP);
    d.field("panelbottlesLeft", panelbottlesLeft);
    d.field("panelbulletsLeft", panelbulletsLeft);
    d.field("clips", clips);
    d.field("desBottles", desBottles);
    d.field("WE", WE);
    d.op("shoot", [this] { shoot(); });
    d.op("PlayGunAnim", [this] { PlayGunAnim(); });
}

Animator* Gun::shot_animator() const {
    GameObject* holder = object().child(3);
    return holder ? holder->get<Animator>() : nullptr;
}

void Gun::start() {
    if (Animator* animator = shot_animator()) animator->set_enabled(false);
    PrefStore& prefs = engine().prefs();
    prefs.set_int(keys::num_bottles, 0);
    num_shot = prefs.get_int(keys::totalShots);
    num_bottles = 0;
    const std::string clip = refs::entry(clips, start_game::ws);
    if (gun_shot && !clip.empty()) gun_shot->clip = clip;
}

void Gun::update() {
    set_texts(panelbulletsLeft, num_shot);
}

void Gun::shoot() {
    refs::play(gun_shot);
    if (fpsCam) {
        const GameObject& cam = fpsCam->object();
        if (auto hit = engine().physics().raycast(cam.position(), cam.forward(), range))
            resolve_hit(*hit);
    }
    --num_shot;
    refs::set_text(shots, std::to_string(num_shot));
    refs::set_text(destoyed_bottles, std::to_string(num_bottles));
    refs::play(fire);
    refs::play(fire2);
    refs::play(fire3);
    refs::play(fire4);
    refs::play(muzzleFlash);
    set_texts(panelbottlesLeft, num_bottles);
    engine().prefs().set_int(keys::num_shots, num_shot);
}

void Gun::resolve_hit(const RaycastHit& hit) {
    Engine& e = engine();
    GameObject& struck = *hit.object;
    if (impact) e.instantiate(*impact, hit.point, look_rotation(hit.normal));
    // Two presses can land in one frame (a tap and Space, two fingers); what the first broke is
    // still in the scene until the frame ends and must not break or count a second time.
    const bool gone = struck.destroyed();
    const int bottle = gone ? -1 : bottle_index(struck.name);
    if (bottle >= 0) {
        if (ObjectRef broken = refs::entry(desBottles, bottle))
            e.instantiate(*broken, struck.position(), struck.rotation());
        if (WE) XP = e.instantiate(*WE, struck.position(), struck.rotation()).ref();
        refs::play(glass_break);
        ++num_bottles;
        e.prefs().set_int(keys::num_bottles, num_bottles);
        e.destroy(struck);
    } else if (!gone && struck.name == "crate") {
        if (destructed_crate)
            e.instantiate(*destructed_crate, struck.position(), struck.rotation());
        refs::play(wood_break);
        e.destroy(struck);
    }
    if (auto* target = struck.get<Target>(); target && !gone) target->TakeDamage(damage);
    // The object goes only at the end of the frame, so a just-broken bottle still takes the push.
    if (hit.body) hit.body->add_force(-hit.normal * impactForce);
}

void Gun::PlayGunAnim() {
    if (object().shown()) start_routine("ShotAnimation", ShotAnimation());
}

Routine Gun::ShotAnimation() {
    if (Animator* animator = shot_animator()) {
        animator->set_enabled(true);
        animator->play("Shoot");
        animator->play("ShotGunAnim");
    }
    co_await seconds(0);
}

BR_REGISTER_CLASS(Gun);

}  // namespace br
