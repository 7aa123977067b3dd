// Scene to frame data for the window.
#include "app/scene_view.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "level/presentation.hpp"
#include "platform/media/media.hpp"
#include "platform/media/visual.hpp"
#include "platform/ui/ui.hpp"

namespace br {

namespace {

// Collects what the renderer needs from the live scene: camera, meshes, running effects, UI items
// and banners. build sets the camera first, because add_meshes measures distances from it, and
// then lets add_ui walk the canvases in draw order. That same walk fills hits_, which button_at
// later searches backwards, so what is drawn last is pressed first. The hits are raw pointers into
// the scene and describe the last built frame only.
glm::vec4 to_vec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

std::string banner_text(const SimulatedAds::Banner& b) {
    return std::string(to_string(b.position)) + " " + to_string(b.size);
}

}  // namespace

render::Frame SceneView::build(Engine& engine, const SimulatedAds& ads, const Button* pressed) {
    render::Frame frame;
    if (Camera* cam = live_camera(engine)) {
        frame.camera.position = cam->object().position();
        // The kick turns what is drawn only: the camera, and the shot's ray with it, stay put.
        frame.camera.rotation = cam->object().rotation() *
                                camera_kick_rotation(camera_kick_of(cam->object(), engine.time()));
        frame.camera.fov_deg = cam->fov;
        add_meshes(engine, frame);
    } else {
        // Without a live camera no mesh is gathered, but the UI and the ads below still are.
        frame.show_3d = false;
    }
    add_ui(engine, frame, pressed);
    for (const auto& b : ads.banners())
        if (!b.hidden) frame.banners.push_back(banner_text(b));
    frame.interstitial = ads.fullscreen_showing();
    return frame;
}

namespace {

// Enlarges a mesh that would look too small from where the camera stands.
glm::mat4 at_least_floor(const std::string& mesh, const GameObject& o,
                         const render::CameraView& camera) {
    const std::optional<ScreenFloor> floor = screen_floor(mesh);
    // The identity leaves the caller's matrix product unchanged for a mesh that has no floor.
    if (!floor) return glm::mat4(1.0f);
    const float distance = glm::length(o.position() - camera.position);
    return glm::scale(glm::mat4(1.0f), glm::vec3(floor_scale(*floor, distance, camera.fov_deg)));
}

}  // namespace

void SceneView::add_meshes(Engine& engine, render::Frame& frame) {
    const double now = engine.time();
    for (GameObject* o : engine.all_objects()) {
        if (!o->live()) continue;
        if (const Visual* v = o->get<Visual>(); v && v->enabled()) {
            glm::mat4 model = o->world_matrix() * glm::scale(glm::mat4(1.0f), v->size) *
                              at_least_floor(v->mesh, *o, frame.camera);
            // Multiplied on the right, so the recoil acts on the mesh before its size, the floor
            // scale and the object's own placement do.
            if (const float kick = recoil_of(*o, now); kick > 0)
                model = model * recoil_transform(kick);
            frame.meshes.push_back({v->mesh, model, v->color});
        }
        if (const ParticleEffect* p = o->get<ParticleEffect>(); p && !p->effect.empty()) {
            const double age = now - p->started_at();
            const EffectLook look = effect_look(p->effect);
            // A negative start time or an age outside the effect's life draws nothing.
            if (p->started_at() < 0 || age < 0 || age > look.life) continue;
            // Runs from 0 at the start to 1 at the end of the life. Halfway through, a look with
            // grow 2 is drawn at twice its size and at half opacity.
            const float t = static_cast<float>(age / look.life);
            const float fade = 1.0f - t;
            glm::mat4 model = o->world_matrix() *
                              glm::scale(glm::mat4(1.0f), glm::vec3(1.0f + look.grow * t)) *
                              at_least_floor(p->effect, *o, frame.camera);
            frame.meshes.push_back({p->effect, model, glm::vec4(1, 1, 1, fade)});
        }
    }
}

std::vector<GameObject*> canvas_roots_in_draw_order(Engine& engine) {
    std::vector<GameObject*> roots;
    for (GameObject* o : engine.all_objects()) {
        if (!o->get<Canvas>() || !o->live()) continue;
        bool nested = false;
        // Climbs the whole parent chain, since a canvas may lie several levels below the one it is
        // drawn with.
        for (GameObject* p = o->parent(); p && !nested; p = p->parent())
            nested = p->get<Canvas>() != nullptr;
        if (!nested) roots.push_back(o);
    }
    // A plain std::sort could swap canvases of equal order. Each root was chosen for having a
    // Canvas, so the pointers compared here are not null.
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        return a->get<Canvas>()->sort_order < b->get<Canvas>()->sort_order;
    });
    return roots;
}

void SceneView::add_ui(Engine& engine, render::Frame& frame, const Button* pressed) {
    // The old entries point at buttons of the previous frame, which may no longer exist.
    hits_.clear();
    // Every image catches the pointer (a panel blocks what lies under it); an image inside a button
    // belongs to that button.
    auto visit = [&](GameObject& node, Button* enclosing, auto&& self) -> void {
        // Returning here skips the whole subtree, as does a disabled canvas below.
        if (!node.live()) return;
        if (Canvas* c = node.get<Canvas>(); c && !c->enabled()) return;
        // A node without a RectXform shows nothing itself, but its children are still visited.
        const RectXform* r = node.get<RectXform>();
        if (r) {
            float cx = 0, cy = 0;
            r->world_center(cx, cy);
            const glm::vec2 center{cx, cy}, size{r->width, r->height};
            Button* b = node.get<Button>();
            // A button that cannot be pressed sets this to null, so its own area and the images
            // inside it swallow the touch instead of passing it to a button further out.
            if (b) enclosing = b->pressable() ? b : nullptr;
            if (const Image* img = node.get<Image>(); img && img->enabled()) {
                render::UiItem item;
                item.kind = b ? render::UiKind::Button : render::UiKind::Image;
                item.center = center;
                item.size = size;
                item.color = to_vec4(img->color);
                item.sprite = img->sprite;
                item.pressed = b && b == pressed;
                item.disabled = b && !b->interactable;
                frame.ui.push_back(item);
            }
            // One entry for each node, even with both an Image and a Button; a Button with no
            // Image can still be hit. A node with only a Text adds none, so a label never covers
            // the button it lies on.
            if (node.get<Image>() || b) hits_.push_back({enclosing, center, size});
            if (const Text* t = node.get<Text>(); t && t->enabled() && !t->text.empty()) {
                render::UiItem item;
                item.kind = render::UiKind::Text;
                item.center = center;
                item.size = size;
                item.color = to_vec4(t->color);
                item.text = t->text;
                item.font_px = t->font_size;
                item.align = t->align;
                frame.ui.push_back(item);
            }
        }
        // Children follow their parent in both lists, so they are drawn over it and found before
        // it.
        for (GameObject* child : node.children()) self(*child, enclosing, self);
    };
    for (GameObject* root : canvas_roots_in_draw_order(engine)) visit(*root, nullptr, visit);
}

Button* SceneView::button_at(glm::vec2 ref) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        // With centre 100 and width 40 the hit area runs from 80 to 120, both edges included.
        const glm::vec2 half = it->size * 0.5f;
        if (ref.x >= it->center.x - half.x && ref.x <= it->center.x + half.x &&
            ref.y >= it->center.y - half.y && ref.y <= it->center.y + half.y)
            return it->button;
    }
    return nullptr;
}

}  // namespace br
