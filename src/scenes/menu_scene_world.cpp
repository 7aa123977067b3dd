// The menu's 3D backdrop: the camera and its three views, the gun on show, a small wild-west yard
// and the armory shelf.
#include "menu/camera_views.hpp"
#include "menu/display_spin.hpp"
#include "menu/start_game.hpp"
#include "platform/media/media.hpp"
#include "platform/media/visual.hpp"
#include "scenes/menu_scene_builders.hpp"

namespace br::menu_scene {

namespace {

// Fills the menu's 3D space with objects made by one helper, which names each object after its
// mesh and sets its place, yaw and size. build_world runs the four parts. The camera and the gun
// stands take their values from the menu content and leave references in b.game, while the yard
// and the armory are fixed scenery that takes only the engine.
GameObject& prop(Engine& e, const std::string& mesh, Vec3 at, float yaw = 0.0f,
                 Vec3 size = Vec3(1.0f), GameObject* parent = nullptr) {
    GameObject& o = e.create(mesh, parent);
    o.local_position = at;
    o.set_local_euler_angles({0.0f, yaw, 0.0f});
    Visual& v = o.add<Visual>();
    v.mesh = mesh;
    v.size = size;
    return o;
}

// The camera's own position is not set here; the three poses and the glide rate go to
// camera_views.
void build_camera(Build& b) {
    const MenuContent& c = b.content;
    GameObject& cam = b.e.create("MenuCamera");
    cam.add<Camera>().fov = c.fov;
    Animator& animator = cam.add<Animator>();
    // All three flags get a value at the start, so no view is requested yet.
    for (const char* flag : {"toL", "toM", "toW"}) animator.set_bool(flag, false);
    camera_views& views = cam.add<camera_views>();
    views.main_position = c.main.position;
    views.main_angles = c.main.angles;
    views.military_position = c.military.position;
    views.military_angles = c.military.angles;
    views.wild_west_position = c.wild_west.position;
    views.wild_west_angles = c.wild_west.angles;
    views.glide_rate = c.glide_rate;
    b.game.cam = cam.ref();
}

// The four guns of the gun selection, one shown at a time on a slowly turning stand.
void build_guns_on_show(Build& b) {
    const MenuContent& c = b.content;
    for (std::size_t i = 0; i < c.guns.size(); ++i) {
        const GunCard& g = c.guns[i];
        GameObject& stand = b.e.create("GunStand" + std::to_string(i));
        stand.local_position = c.gun_position;
        display_spin& spin = stand.add<display_spin>();
        spin.degrees_per_second = c.gun_spin;
        spin.yaw = 90.0f;
        // The offset brings the scaled model's centre onto the stand's origin, so the gun turns
        // about its middle. With a centre of 0.2 on one axis and a scale of 2, the model moves by
        // -0.4.
        GameObject& model = prop(b.e, g.mesh, -g.center * g.scale, 0.0f, Vec3(g.scale), &stand);
        model.name = "GunModel" + std::to_string(i);
        // The stand is stored, not the model. All stands share one position, so showing a single
        // gun means hiding the other stands.
        b.game.gun.push_back(stand.ref());
    }
}

void build_yard(Engine& e) {
    prop(e, "saloon", {0.0f, 0.0f, 11.0f});
    prop(e, "table", {0.0f, 0.0f, 1.55f});
    // The row leaves its widest gap between -3 and 3, in front of the saloon.
    for (float x : {-5.0f, -3.0f, 3.0f, 5.0f}) prop(e, "fence", {x, 0.0f, 6.0f});
    prop(e, "fence", {-6.0f, 0.0f, 4.0f}, 90.0f);
    prop(e, "fence", {6.0f, 0.0f, 4.0f}, 90.0f);
    prop(e, "cactus", {-3.4f, 0.0f, 4.2f}, 20.0f);
    prop(e, "cactus", {3.9f, 0.0f, 7.8f}, -35.0f, Vec3(1.3f));
    prop(e, "cactus", {-7.5f, 0.0f, 12.0f}, 60.0f, Vec3(1.5f));
    prop(e, "rock", {2.3f, 0.0f, 3.4f}, 15.0f);
    prop(e, "rock", {-5.2f, 0.0f, 8.5f}, 70.0f, Vec3(1.6f));
    prop(e, "barrel", {1.35f, 0.0f, 2.3f});
    prop(e, "crate", {-1.4f, 0.0f, 2.5f}, 10.0f);
    // Same x and z as the crate before it but 0.5 higher, so it sits on top, turned slightly the
    // other way.
    prop(e, "crate", {-1.4f, 0.5f, 2.5f}, -8.0f);
}

// What the armory view looks at: a shelf of guns to the left of the table.
void build_armory(Engine& e) {
    // Far enough from the armory view that the whole rack fits between the title and its buttons
    // on a tall phone.
    constexpr float x = -4.3f, z = 1.35f;
    GameObject& shelf = prop(e, "shelf", {x, 0.0f, z}, -90.0f);
    shelf.name = "ArmoryShelf";
    prop(e, "gun_rifle", {x + 0.02f, 1.15f, z - 0.13f});
    prop(e, "gun_pump", {x + 0.02f, 0.65f, z - 0.13f});
    prop(e, "gun_pistol", {x + 0.02f, 1.64f, z - 0.3f}, 0.0f, Vec3(1.6f));
    prop(e, "gun_heavy_pistol", {x + 0.02f, 1.64f, z + 0.2f}, 0.0f, Vec3(1.4f));
    prop(e, "barrel", {x + 0.3f, 0.0f, z + 1.0f});
    prop(e, "crate", {x + 0.2f, 0.0f, z - 1.05f}, 25.0f);
    prop(e, "crate", {x + 0.25f, 0.5f, z - 1.0f}, 5.0f);
}

}  // namespace

void build_world(Build& b) {
    build_camera(b);
    build_guns_on_show(b);
    build_yard(b.e);
    build_armory(b.e);
}

}  // namespace br::menu_scene
