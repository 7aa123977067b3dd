// The figure's parts, its walk cycle and strike swing, its hit flash and its fall.
#include "enemy_mode/character/figure.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/visual.hpp"

namespace br {

namespace {

// Builds a character's body from simple coloured meshes and animates it by turning joints in code.
// build() creates the object tree, fills parts_ and then records the colours, so colours_ runs
// parallel to parts_ and one index serves both. Each frame update() turns the ground covered into
// a walk phase and a stride, adds the strike angle from the swing timer, and passes three angles
// to pose(), which rotates the shoulders and hips. fall() is final: once fallen_ is set, update(),
// swing() and set_flash() return at once.
constexpr float kPi = 3.14159265f;
constexpr float kStrideMetres = 1.1f;  // ground covered by one full walk cycle
constexpr float kLegSwingDeg = 32.0f, kArmSwingDeg = 22.0f;
constexpr float kWalkingSpeed = 1.5f;  // m/s at which the swing is full
constexpr double kSwingSeconds = 0.32;
constexpr float kStrikeDeg = -115.0f;  // negative about x: the arm comes up in front
constexpr glm::vec4 kFlash{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kDeadDarkening = 0.45f;

GameObject& joint(Engine& e, GameObject& parent, const std::string& name, Vec3 at) {
    GameObject& o = e.create(name, &parent);
    o.local_position = at;
    return o;
}

Ref<Visual> part(Engine& e, GameObject& parent, const std::string& name, const std::string& mesh,
                 Vec3 at, Vec3 size, glm::vec4 colour) {
    GameObject& o = e.create(name, &parent);
    o.local_position = at;
    Visual& v = o.add<Visual>();
    v.mesh = mesh;
    v.size = size;
    v.color = colour;
    return Ref<Visual>(&v);
}

// One limb hanging from its joint: upper part, and a hand or boot at the end.
void limb(Engine& e, GameObject& at, Vec3 size, glm::vec4 colour, const std::string& end_mesh,
          Vec3 end_size, glm::vec4 end_colour, std::vector<Ref<Visual>>& parts) {
    // The box is centred half its length below the joint, so turning the joint swings the limb
    // about its top end. An arm 0.58 long has its centre at -0.29 and its hand at -0.58.
    parts.push_back(part(e, at, "Limb", "box", {0, -size.y * 0.5f, 0}, size, colour));
    parts.push_back(
        part(e, at, "End", end_mesh, {0, -size.y, end_size.z * 0.2f}, end_size, end_colour));
}

}  // namespace

Figure& Figure::build(Engine& e, GameObject& owner, const FigureLook& look) {
    GameObject& root = e.create("Figure", &owner);
    Figure& f = root.add<Figure>();
    auto& p = f.parts_;
    p.push_back(part(e, root, "Body", "box", {0, 1.2f, 0}, {0.5f, 0.62f, 0.28f}, look.shirt));
    p.push_back(part(e, root, "Belt", "box", {0, 0.9f, 0}, {0.52f, 0.08f, 0.3f}, look.hat));
    p.push_back(part(e, root, "Head", "sphere", {0, 1.7f, 0}, Vec3(0.32f), look.skin));
    p.push_back(
        part(e, root, "Hat Brim", "cylinder", {0, 1.83f, 0}, {0.56f, 0.04f, 0.56f}, look.hat));
    p.push_back(
        part(e, root, "Hat Crown", "cylinder", {0, 1.93f, 0}, {0.3f, 0.18f, 0.3f}, look.hat));
    const glm::vec4 boot{0.18f, 0.11f, 0.07f, 1.0f};
    GameObject* joints[4] = {};
    const char* names[4] = {"Left Shoulder", "Right Shoulder", "Left Hip", "Right Hip"};
    for (int i = 0; i < 4; ++i) {
        const bool arm = i < 2;
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        // Even indexes are left (-x) and odd ones right: i = 1 is an arm with side +1, so the
        // right shoulder sits at x = 0.33.
        joints[i] = &joint(e, root, names[i],
                           arm ? Vec3(side * 0.33f, 1.47f, 0) : Vec3(side * 0.13f, 0.88f, 0));
        if (arm)
            limb(e, *joints[i], {0.13f, 0.58f, 0.15f}, look.shirt, "sphere", Vec3(0.13f), look.skin,
                 p);
        else
            limb(e, *joints[i], {0.17f, 0.8f, 0.19f}, look.trousers, "box", {0.18f, 0.1f, 0.28f},
                 boot, p);
    }
    f.arm_left = joints[0]->ref();
    f.arm_right = joints[1]->ref();
    f.leg_left = joints[2]->ref();
    f.leg_right = joints[3]->ref();
    // Must come after the last part is added, because set_flash() and fall() index colours_ by
    // part number.
    f.remember_colours();
    return f;
}

void Figure::bind(ClassBindings& b) {
    b.field("arm_left", &Figure::arm_left);
    b.field("arm_right", &Figure::arm_right);
    b.field("leg_left", &Figure::leg_left);
    b.field("leg_right", &Figure::leg_right);
}

void Figure::remember_colours() {
    colours_.clear();
    // A part that is gone still gets an entry, white, to keep the two lists aligned.
    for (const Ref<Visual>& v : parts_) colours_.push_back(v ? v->color : glm::vec4(1.0f));
}

bool Figure::swinging() const {
    // A negative swing_from_ means no swing has begun. Nothing resets it afterwards; a swing
    // simply runs out after 0.32 s.
    return swing_from_ >= 0.0 && engine().time() - swing_from_ < kSwingSeconds;
}

void Figure::swing() {
    // A call during a swing restarts it from the beginning.
    if (!fallen_) swing_from_ = engine().time();
}

void Figure::set_flash(bool on) {
    if (on == flashing_ || fallen_) return;
    flashing_ = on;
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i]) parts_[i]->color = on ? kFlash : colours_[i];
}

void Figure::fall() {
    if (fallen_) return;
    // Has to precede fallen_ = true, since set_flash() ignores calls on a fallen figure and
    // flashing_ would stay set.
    set_flash(false);
    fallen_ = true;
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i])
            parts_[i]->color = glm::vec4(glm::vec3(colours_[i]) * kDeadDarkening, colours_[i].w);
    // Straightens the limbs now, because update() no longer poses a fallen figure.
    pose(0.0f, 0.0f, 0.0f);
    // On its back: the figure's up axis ends along the ground behind it.
    GameObject& o = object();
    // Equals half the head's 0.32 size, so the back of the head rests at ground level.
    o.local_position.y = 0.16f;
    o.set_local_euler_angles(Vec3(-90.0f, 0.0f, 0.0f));
    o.touch_transform();
}

void Figure::update() {
    if (fallen_) return;
    const float dt = engine().delta_time();
    const Vec3 here = object().position();
    // Height is ignored, and the first frame counts as no movement because there is no earlier
    // position to compare with.
    const float moved =
        placed_ ? glm::length(Vec3(here.x - last_position_.x, 0.0f, here.z - last_position_.z))
                : 0.0f;
    last_position_ = here;
    placed_ = true;
    const float speed = dt > 0.0f ? moved / dt : 0.0f;
    // A teleport (a level set-up moving the character) is no step.
    const bool walking = moved > 0.0f && speed < 20.0f;
    const float target = walking ? std::min(speed / kWalkingSpeed, 1.0f) : 0.0f;
    // Eases towards the target by a share of the gap: a 0.02 s frame closes 20% of it. The cap at
    // 1 stops frames longer than 0.1 s from overshooting.
    stride_ += (target - stride_) * std::min(dt * 10.0f, 1.0f);
    // The phase follows distance rather than time, so the steps match the ground covered at any
    // speed: 0.55 m advances it by half a cycle.
    if (walking) phase_ = std::fmod(phase_ + moved / kStrideMetres * 2.0f * kPi, 2.0f * kPi);
    float strike = 0.0f;
    if (swinging()) {
        // Half a sine wave: the arm is at 0 when the swing starts, at -115 degrees after 0.16 s
        // and back at 0 at the end.
        const double t = (engine().time() - swing_from_) / kSwingSeconds;
        strike = kStrikeDeg * static_cast<float>(std::sin(t * kPi));
    }
    const float s = std::sin(phase_) * stride_;
    pose(s * kLegSwingDeg, -s * kArmSwingDeg, strike);
}

void Figure::pose(float legs_deg, float arms_deg, float strike_deg) {
    auto turn = [](const ObjectRef& j, float deg) {
        if (!j) return;
        j->set_local_euler_angles(Vec3(deg, 0.0f, 0.0f));
    };
    turn(leg_left, legs_deg);
    turn(leg_right, -legs_deg);
    turn(arm_left, arms_deg);
    // A strike replaces the walking swing of the right arm. Otherwise each arm moves against the
    // leg on its own side.
    turn(arm_right, strike_deg != 0.0f ? strike_deg : -arms_deg);
}

BR_REGISTER_CLASS(Figure);

}  // namespace br
