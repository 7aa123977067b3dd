// The player rig of the gameplay scene: the player, its camera with the look controller, the four
// gun models with their animated parts, the gun controller, its sounds and its templates.
#include <algorithm>

#include "level/Gun.hpp"
#include "level/MouseLook.hpp"
#include "menu/start_game.hpp"
#include "platform/media/visual.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_content_build.hpp"
#include "servers/physics/world.hpp"

namespace br::gameplay {
namespace {

struct GunModel {
    const char* name;
    const char* tag;
    const char* mesh;
    float muzzle;  // how far the barrel reaches in front of the grip, metres
    Vec3 in_view;  // where the grip sits: low and right of the eye; long guns further out, their
                   // stocks in front of the eye
};

constexpr std::array<GunModel, 4> kGunModels{{
    {"Pistol", "pistol", "gun_pistol", 0.17f, {0.11f, -0.17f, 0.55f}},
    {"HeavyPistol", "DE", "gun_heavy_pistol", 0.27f, {0.11f, -0.17f, 0.55f}},
    {"PumpGun", "pump", "gun_pump", 0.68f, {0.12f, -0.2f, 0.62f}},
    {"Rifle", "rifle", "gun_rifle", 0.7f, {0.12f, -0.21f, 0.68f}},
}};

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
GameObject& build_gun_model(Engine& e, GameObject& camera, const GunModel& model) {
    GameObject& gun = e.create(model.name, &camera);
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
              const GameplayTuning& tuning) {
    gun.damage = tuning.damage;
    gun.range = tuning.range;
    gun.impactForce = tuning.impactForce;
    gun.fpsCam = camera.get<Camera>();
    gun.fire = model.get<Animation>();
    gun.fire2 = model.child(1)->get<Animation>();
    gun.fire3 = model.child(2)->get<Animation>();
    gun.fire4 = camera.get<Animation>();
    gun.muzzleFlash = model.child(0)->get<ParticleEffect>();
    gun.clips = {"shot_pistol", "shot_heavy_pistol", "shot_pump", "shot_rifle"};
    gun.gun_shot = &sound(e, model, "GunShot", gun.clips[0]);
    gun.glass_break = &sound(e, camera, "GlassBreak", "glass_break");
    gun.wood_break = &sound(e, camera, "WoodBreak", "wood_break");
    gun.glass_clips = {"glass_break_green", "glass_break_red", "glass_break_orange",
                       "glass_break_yellow", "glass_break_blue"};
    gun.ricochet = &sound(e, camera, "Ricochet", "ricochet");
}

}  // namespace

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
    for (std::size_t i = 0; i < kGunModels.size(); ++i)
        rig.guns[i] = &build_gun_model(e, *rig.camera, kGunModels[i]);
    // One gun controller fires the shots: the one on the model of the gun chosen in the menu, whose
    // fourth child holds the animator it plays.
    const std::size_t chosen = static_cast<std::size_t>(std::clamp(start_game::ws, 0, 3));
    rig.gun = &rig.guns[chosen]->add<Gun>();
    wire_gun(e, *rig.gun, *rig.guns[chosen], *rig.camera, tuning);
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
    for (const char* name : {"GB", "RB", "OB", "YB", "BB"})
        gun.desBottles.push_back(build_broken_bottle(ctx, &holder, name, true).ref());
    gun.destructed_crate = build_broken_crate(ctx, &holder, true).ref();
}

}  // namespace br::gameplay
