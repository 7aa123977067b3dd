// The player's gun: one shot per press of the fire button.
#include "level/Gun.hpp"

#include <array>
#include <string>

#include "content/prop_kinds.hpp"
#include "level/Target.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/refs.hpp"
#include "progress/keys.hpp"
#include "progress/shared_statics.hpp"
#include "servers/prefs/store.hpp"

namespace br {
namespace {

// `desBottles` holds the broken models in the order of kBottleNames.
int bottle_index(const std::string& name) {
    // Matches the whole name exactly. The index also selects the broken model and the breaking
    // sound, so those lists must keep the order of kBottleNames; -1 means the object is not a
    // bottle.
    for (std::size_t i = 0; i < kBottleNames.size(); ++i)
        if (name == kBottleNames[i]) return static_cast<int>(i);
    return -1;
}

void set_texts(const std::vector<Ref<Text>>& texts, int value) {
    for (const Ref<Text>& t : texts) refs::set_text(t, std::to_string(value));
}

}  // namespace

void Gun::bind(ClassBindings& b) {
    b.static_field("num_shot", &num_shot);
    b.field("num_bottles", &Gun::num_bottles);
    b.field("shots", &Gun::shots);
    b.field("destoyed_bottles", &Gun::destoyed_bottles);
    b.field("damage", &Gun::damage);
    b.field("range", &Gun::range);
    b.field("impactForce", &Gun::impactForce);
    b.field("fireRate", &Gun::fireRate);
    b.field("fpsCam", &Gun::fpsCam);
    b.field("fire", &Gun::fire);
    b.field("fire2", &Gun::fire2);
    b.field("fire3", &Gun::fire3);
    b.field("fire4", &Gun::fire4);
    b.field("muzzleFlash", &Gun::muzzleFlash);
    b.field("impact", &Gun::impact);
    b.field("glass_impact", &Gun::glass_impact);
    b.field("nextTimeToFire", &Gun::nextTimeToFire);
    b.field("destructed_kaddu", &Gun::destructed_kaddu);
    b.field("destructed_bottle1", &Gun::destructed_bottle1);
    b.field("destructed_bottle2", &Gun::destructed_bottle2);
    b.field("destructed_crate", &Gun::destructed_crate);
    b.field("gun_shot", &Gun::gun_shot);
    b.field("glass_break", &Gun::glass_break);
    b.field("wood_break", &Gun::wood_break);
    b.field("XP", &Gun::XP);
    b.field("panelbottlesLeft", &Gun::panelbottlesLeft);
    b.field("panelbulletsLeft", &Gun::panelbulletsLeft);
    b.field("clips", &Gun::clips);
    b.field("desBottles", &Gun::desBottles);
    b.field("WE", &Gun::WE);
    b.field("glass_clips", &Gun::glass_clips);
    b.field("ricochet", &Gun::ricochet);
    b.op("shoot", &Gun::shoot);
    b.op("PlayGunAnim", &Gun::PlayGunAnim);
}

Animator* Gun::shot_animator() const {
    // The animator is looked up by position, as the child at index 3, so reordering the gun's
    // children changes what is found. Callers must handle null.
    GameObject* holder = object().child(3);
    return holder ? holder->get<Animator>() : nullptr;
}

void Gun::start() {
    // Kept off until ShotAnimation() enables it, so the gun does not animate before a shot.
    if (Animator* animator = shot_animator()) animator->set_enabled(false);
    PrefStore& prefs = engine().prefs();
    // Both the saved count and the member return to 0 here, so bottles from an earlier run are not
    // carried over.
    prefs.set_int(keys::num_bottles, 0);
    // num_shot is static, so a starting gun refills the one count that all guns share.
    num_shot = prefs.get_int(keys::totalShots);
    num_bottles = 0;
    const std::string clip = refs::entry(clips, shared::ws);
    // An empty entry leaves the clip that gun_shot already has.
    if (gun_shot && !clip.empty()) gun_shot->clip = clip;
}

void Gun::update() {
    // Refreshed every frame because the count is static and also exposed through bind(), so it can
    // change without a call to shoot().
    set_texts(panelbulletsLeft, num_shot);
}

void Gun::shoot() {
    refs::play(gun_shot);
    if (fpsCam) {
        const GameObject& cam = fpsCam->object();
        // The ray starts at the camera and runs along its view, not from the muzzle, so shots land
        // where the player looks.
        if (auto hit = engine().physics().raycast(cam.position(), cam.forward(), range))
            resolve_hit(*hit);
    }
    // Comes after the hit is resolved, so the texts below already include a bottle broken by this
    // shot. A miss, or a gun without a camera, still uses up a shot.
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
    // Two presses can land in one frame (a tap and Space, two fingers); what the first broke is
    // still in the scene until the frame ends and must not break or count a second time.
    const bool gone = struck.destroyed();
    // An object that is already gone counts as no bottle, and the later branches test gone too. A
    // second hit in the same frame therefore leaves just a mark and a push.
    const int bottle = gone ? -1 : bottle_index(struck.name);
    // Sand kicked up off a bottle would read as a miss: glass that breaks gives off glass dust.
    if (const ObjectRef& mark = bottle >= 0 && glass_impact ? glass_impact : impact)
        e.instantiate(*mark, hit.point, look_rotation(hit.normal));
    if (bottle >= 0) {
        // The broken model takes the place and rotation of the whole one. A missing model skips
        // only this step; the bottle still counts and goes.
        if (ObjectRef broken = refs::entry(desBottles, bottle))
            e.instantiate(*broken, struck.position(), struck.rotation());
        // XP refers to the most recent effect, and each new bottle overwrites it.
        if (WE) XP = e.instantiate(*WE, struck.position(), struck.rotation()).ref();
        const std::string clip = refs::entry(glass_clips, bottle);
        if (glass_break && !clip.empty()) glass_break->clip = clip;
        refs::play(glass_break);
        ++num_bottles;
        // Saved at once, so the stored number keeps up with num_bottles after every break.
        e.prefs().set_int(keys::num_bottles, num_bottles);
        e.destroy(struck);
    } else if (!gone && struck.name == "crate") {
        // Crates break much like bottles but do not add to num_bottles.
        if (destructed_crate)
            e.instantiate(*destructed_crate, struck.position(), struck.rotation());
        refs::play(wood_break);
        e.destroy(struck);
    } else if (!gone) {
        // Anything that is neither a bottle nor a crate rings, including objects that carry a
        // Target.
        refs::play(ricochet);
    }
    // Damage depends on the component, not the name. gone was read before destroy(), so a bottle
    // or crate broken by this very shot still passes its damage on to a Target.
    if (auto* target = struck.get<Target>(); target && !gone) target->TakeDamage(damage);
    // The object goes only at the end of the frame, so a just-broken bottle still takes the push.
    if (hit.body) hit.body->add_force(-hit.normal * impactForce);
}

void Gun::PlayGunAnim() {
    // Separate from shoot(), which does not call it: whoever fires the gun must trigger both. A
    // hidden gun starts no routine.
    if (object().shown()) start_routine("ShotAnimation", ShotAnimation());
}

Routine Gun::ShotAnimation() {
    if (Animator* animator = shot_animator()) {
        // Has to be switched on before play(), since start() turned it off. It is left on
        // afterwards.
        animator->set_enabled(true);
        animator->play("Shoot");
        animator->play("ShotGunAnim");
    }
    // Nothing follows this wait, but a co_await is what makes the function a coroutine that can
    // return a Routine.
    co_await seconds(0);
}

BR_REGISTER_CLASS(Gun);

}  // namespace br
