// The player's gun: one shot per press of the fire button.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/media/media.hpp"
#include "platform/media/visual.hpp"
#include "platform/ui/ui.hpp"

namespace br {

struct RaycastHit;

class Gun : public Behaviour<Gun> {
    BR_CLASS_NAME(Gun)
public:
    static inline int num_shot = 0;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() { num_shot = 0; }

    int num_bottles = 0;
    Ref<Text> shots;
    Ref<Text> destoyed_bottles;
    float damage = 10.0f;
    float range = 100.0f;
    float impactForce = 30.0f;
    float fireRate = 15.0f;
    Ref<Camera> fpsCam;
    Ref<Animation> fire;
    Ref<Animation> fire2;
    Ref<Animation> fire3;
    Ref<Animation> fire4;
    Ref<ParticleEffect> muzzleFlash;
    ObjectRef impact;        // template
    ObjectRef glass_impact;  // template: what a shot raises off a bottle it breaks (else `impact`)
    float nextTimeToFire = 0.0f;
    ObjectRef destructed_kaddu;
    ObjectRef destructed_bottle1;
    ObjectRef destructed_bottle2;
    ObjectRef destructed_crate;  // template
    Ref<AudioSource> gun_shot;
    Ref<AudioSource> glass_break;
    Ref<AudioSource> wood_break;
    ObjectRef XP;
    std::vector<Ref<Text>> panelbottlesLeft;
    std::vector<Ref<Text>> panelbulletsLeft;
    std::vector<std::string> clips;     // shot clip by gun index
    std::vector<ObjectRef> desBottles;  // templates: broken, in kBottleNames' order
    ObjectRef WE;                       // template: glass burst
    // What a break sounds like, per bottle name in `desBottles` order (`glass_break` keeps its own
    // clip where this has none).
    std::vector<std::string> glass_clips;
    Ref<AudioSource> ricochet;  // a shot that lands on anything but a bottle or a crate

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;

    void shoot();
    void PlayGunAnim();

private:
    Routine ShotAnimation();
    void resolve_hit(const RaycastHit& hit);
    Animator* shot_animator() const;
};

}  // namespace br
