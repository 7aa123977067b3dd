// The page's view of the game state; the browser test taps and aims from it.
#include "app/hosts/browser/page_state.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/host.hpp"
#include "app/input_map.hpp"
#include "app/scene_view.hpp"
#include "app/screen_projection.hpp"
#include "backend/gl/ui_layout.hpp"
#include "content/prop_kinds.hpp"
#include "level/complete_failed.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::web {

namespace {

// The bottle count and the aim search share this test, so both agree on which objects still stand.
bool is_bottle(const GameObject& o) {
    return o.live() && !o.destroyed() && is_bottle_name(o.name);
}

// Every button a tap at its centre would press, with the name of what it is bound to.
nlohmann::json tappable_buttons(Engine& engine, const SceneView& view, glm::vec2 canvas) {
    const render::RefMapping mapping = render::RefMapping::fit(canvas);
    nlohmann::json list = nlohmann::json::array();
    for (GameObject* o : engine.all_objects()) {
        Button* b = o->get<Button>();
        const RectXform* r = o->get<RectXform>();
        if (!b || !r || !o->live()) continue;
        float cx = 0, cy = 0;
        r->world_center(cx, cy);
        // The hit test says what a tap at the centre reaches: when that is another button or none,
        // this one is left out. It takes reference-frame coordinates, so the centre is mapped to
        // the window only afterwards.
        if (view.button_at({cx, cy}) != b) continue;
        const glm::vec2 at = mapping.to_window({cx, cy});
        const glm::vec2 size = glm::vec2(r->width, r->height) * mapping.scale;
        // Only the first binding is reported, and a button bound to nothing gets an empty "op".
        list.push_back({{"op", b->bindings.empty() ? "" : b->bindings.front().name()},
                        {"name", o->name},
                        {"x", at.x},
                        {"y", at.y},
                        {"w", size.x},
                        {"h", size.y}});
    }
    return list;
}

// Every text on screen (in live objects), in scene order: what the player can read.
nlohmann::json shown_texts(Engine& engine) {
    nlohmann::json list = nlohmann::json::array();
    for (GameObject* o : engine.all_objects()) {
        const Text* t = o->get<Text>();
        if (t && o->live() && !t->text.empty()) list.push_back(t->text);
    }
    return list;
}

// Degrees to turn right (yaw) and up (pitch) to face the nearest bottle a shot would break.
nlohmann::json aim_at_bottle(Engine& engine) {
    // Passed by pointer below, so gun_camera() can replace this starting value with the gun's own
    // reach.
    float range = 100.0f;
    GameObject* camera = gun_camera(engine, &range);
    // A null pointer turns into JSON null, so a reader of "aim" has to expect null here as well as
    // when no bottle can be hit.
    if (!camera) return nullptr;
    const Vec3 eye = camera->position();
    GameObject* best = nullptr;
    Vec3 best_dir{0.0f};
    float best_distance = std::numeric_limits<float>::max();
    for (GameObject* o : engine.all_objects()) {
        if (!is_bottle(*o)) continue;
        const Collider* c = o->get<Collider>();
        // The collider's offset is in the object's own space. The 1.0 as fourth component makes
        // the matrix apply its translation too, giving a point in the world; without a collider
        // the object's position has to do.
        const Vec3 centre =
            c ? Vec3(o->world_matrix() * glm::vec4(c->shape.offset, 1.0f)) : o->position();
        const Vec3 dir = centre - eye;
        const float distance = glm::length(dir);
        // Skipping bottles no nearer than the best one saves their raycasts, and at equal distance
        // the first found stays. A distance of 0 must not get past here, since the next step
        // divides by it.
        if (distance >= best_distance || distance <= 0) continue;
        const auto hit = engine.physics().raycast(eye, dir / distance, range);
        // The ray may stop at a different bottle from the one aimed at: with one bottle behind
        // another, aiming at the rear one still breaks a bottle. A wall in between, or a target
        // beyond the range, rules the candidate out.
        if (!hit || !hit->object || !is_bottle(*hit->object)) continue;
        best = o;
        best_dir = dir;
        best_distance = distance;
    }
    if (!best) return nullptr;
    // Undoing the camera's rotation gives the direction as the camera sees it, with x to the
    // right, y up and z ahead. Its length does not matter, as the angles depend on ratios alone:
    // (1, 0, 1) gives yaw 45 and pitch 0, (0, 1, 1) gives yaw 0 and pitch 45.
    const Vec3 local = glm::inverse(camera->rotation()) * best_dir;
    return {{"name", best->name},
            {"yaw", glm::degrees(std::atan2(local.x, local.z))},
            {"pitch", glm::degrees(std::atan2(local.y, std::hypot(local.x, local.z)))}};
}

}  // namespace

std::string page_state_json(Host& host, const SceneView& view, glm::vec2 canvas) {
    Engine& engine = host.engine();
    PrefStore& prefs = host.prefs();
    int bottles_left = 0;
    // Counted afresh from the scene's objects on each call, whereas "num_bottles" below is read
    // from the saved keys.
    for (GameObject* o : engine.all_objects()) bottles_left += is_bottle(*o) ? 1 : 0;
    const LookScale look = look_scale(engine, canvas);  // what a drag of one CSS pixel turns
    // With no scene loaded the name is "", so the key is present either way.
    nlohmann::json state = {
        {"scene", engine.scene() ? engine.scene()->name() : ""},
        {"num_bottles", prefs.get_int(keys::num_bottles)},
        {"Tcoins", prefs.get_int(keys::Tcoins)},
        {"level_complete", prefs.get_int(keys::level_complete)},
        {"level_num", prefs.get_int(keys::level_num)},
        {"stars_level_1", prefs.get_int(keys::stars(1))},
        {"Privacy", prefs.get_int(keys::Privacy)},
        {"bottles_left", bottles_left},
        {"store_persistent", prefs.persistent()},
        {"ad_showing", host.ads().fullscreen_showing()},  // a tap anywhere closes it
        {"buttons", tappable_buttons(engine, view, canvas)},
        {"texts", shown_texts(engine)},
        {"aim", aim_at_bottle(engine)},
        {"degrees_per_point", {look.degrees_per_point.x, look.degrees_per_point.y}},
        {"countdown", complete_failed::timeleft},
        {"time_scale", engine.time_scale()},
    };
    return state.dump();
}

}  // namespace br::web
