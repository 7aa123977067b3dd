// The player rig of the gameplay scene: the player, its camera with the look controller, the
// gun table's models with their animated parts, the gun controller, its sounds and its templates.
#include <algorithm>

#include "content/prop_kinds.hpp"
#include "level/Gun.hpp"
#include "level/MouseLook.hpp"
#include "platform/media/visual.hpp"
#include "progress/shared_statics.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_content_build.hpp"
#include "servers/physics/world.hpp"

namespace br::gameplay {
namespace {

AudioSource& sound(Engine& e, GameObject& parent, const std::string& name,
                   const std::string& clip) {
    AudioSource& s = e.create(name, &parent).add<AudioSource>();
    s.clip = clip;
    return s;
}

// An effect that plays as soon as its copy is made.
void add_effect(GameObject& o, const char* effect) {
    o.layer = physics::kIgnoreRaycastLayer;
    ParticleEffect& p = o.add<ParticleEffect>();
    p.effect = effect;
    p.play_on_awake = true;
}

// A gun model: muzzle (flash), slide and shell (animations), and the fourth child with the shot
// animator.
GameObject& build_gun_model(Engine& e, GameObject& camera, const GunCard& model) {
    GameObject& gun = e.create(model.model, &camera);
    gun.tag = model.tag;
    gun.local_position = model.in_view;
    Visual& v = gun.add<Visual>();
    v.mesh = model.mesh;
    gun.add<Animation>().clip = "recoil";
    GameObject& muzzle = e.create("Muzzle", &gun);
    muzzle.local_position = Vec3(0, 0.075f, model.muzzle);
    muzzle.add<ParticleEffect>().effect = "muzzle_flash";
    e.create("Slide", &gun).add<Animation>().clip = "slide_back";
    e.create("Shell", &gun).add<Animation>().clip = "shell_eject";
    e.create("ShotAnimator", &gun).add<Animator>();
    return gun;
}

void wire_gun(Engine& e, Gun& gun, GameObject& model, GameObject& camera,
              const GameplayTuning& tuning, const std::vector<GunCard>& guns) {
    gun.damage = tuning.damage;
    gun.range = tuning.range;
    gun.impactForce = tuning.impactForce;
    gun.fpsCam = camera.get<Camera>();
    gun.fire = model.get<Animation>();
    gun.fire2 = model.child(1)->get<Animation>();
    gun.fire3 = model.child(2)->get<Animation>();
    gun.fire4 = camera.get<Animation>();
    gun.muzzleFlash = model.child(0)->get<ParticleEffect>();
    for (const GunCard& row : guns) gun.clips.push_back(row.clip);
    gun.gun_shot = &sound(e, model, "GunShot", gun.clips[0]);
    gun.glass_break = &sound(e, camera, "GlassBreak", "glass_break");
    gun.wood_break = &sound(e, camera, "WoodBreak", "wood_break");
    gun.glass_clips = {"glass_break_green", "glass_break_red", "glass_break_orange",
                       "glass_break_yellow", "glass_break_blue"};
    gun.ricochet = &sound(e, camera, "Ricochet", "ricochet");
}

}  // namespace

std::size_t chosen_gun(std::size_t gun_count) {
    return static_cast<std::size_t>(std::clamp(shared::ws, 0, static_cast<int>(gun_count) - 1));
}

Rig build_rig(Engine& e, const GameplayTuning& tuning) {
    Rig rig;
    rig.player = &e.create("Player");
    rig.camera = &e.create("Main Camera", rig.player);
    rig.camera->local_position = Vec3(0, tuning.eye_height, 0);
    rig.camera_component = &rig.camera->add<Camera>();
    rig.camera_component->fov = tuning.fov;
    rig.camera->add<Animation>().clip = "camera_kick";
    MouseLook& look = rig.camera->add<MouseLook>();
    look.axes = MouseLook::RotationAxes::MouseXAndY;
    look.sensitivityX = tuning.sensitivityX;
    look.sensitivityY = tuning.sensitivityY;
    look.minimumY = tuning.minimumY;
    look.maximumY = tuning.maximumY;
    look.rotationY = -tuning.start_pitch;  // the look keeps its pitch as -rotationY
    const std::vector<GunCard>& guns = e.content().menu.guns;
    for (const GunCard& row : guns) rig.guns.push_back(&build_gun_model(e, *rig.camera, row));
    // One gun controller fires the shots: the one on the model of the gun chosen in the menu, whose
    // fourth child holds the animator it plays.
    const std::size_t chosen = chosen_gun(guns.size());
    rig.gun = &rig.guns[chosen]->add<Gun>();
    wire_gun(e, *rig.gun, *rig.guns[chosen], *rig.camera, tuning, guns);
    return rig;
}

void build_templates(Engine& e, Gun& gun, const GameplayTuning& tuning) {
    GameObject& holder = e.create("Templates");
    const LevelBuildContext ctx{e, tuning, nullptr};
    GameObject& impact = e.create_template("impact", &holder);
    add_effect(impact, "impact_puff");
    gun.impact = impact.ref();
    GameObject& glass_impact = e.create_template("glass_impact", &holder);
    add_effect(glass_impact, "glass_dust");
    gun.glass_impact = glass_impact.ref();
    GameObject& burst = e.create_template("glass_burst", &holder);
    add_effect(burst, "glass_burst");
    add_effect(e.create("BreakFlash", &burst), "break_flash");  // the break's instant
    gun.WE = burst.ref();
    for (const char* name : kBottleNames)
        gun.desBottles.push_back(build_broken_bottle(ctx, &holder, name, true).ref());
    gun.destructed_crate = build_broken_crate(ctx, &holder, true).ref();
}

}  // namespace br::gameplay
