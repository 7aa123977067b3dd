// Scene objects: hierarchy, shown state and transforms.
#include "platform/engine/object.hpp"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.hpp"

namespace br {

// Maintains the object tree and two values derived from it. The live flag is pushed down to the
// children when something changes, while the world transform is pulled through the parents when it
// is read. Changes of shown state or parent note the old live value, refresh, then report the
// difference to the engine. Setters of world values store local ones, worked out by inverting the
// parent's transform. A null object gives an empty ObjectRef.
ObjectRef::ObjectRef(GameObject* object) {
    if (object) object_ = object->weak_from_this();
}

GameObject::GameObject(std::string object_name) : name(std::move(object_name)) {}
GameObject::~GameObject() = default;

void GameObject::refresh_live() {
    const bool now_live = shown_ && !template_ && (!parent_ || parent_->live_);
    if (now_live == live_) return;  // the children's flags only depend on ours
    live_ = now_live;
    if (engine_) engine_->touch_structure();
    // Each child reads its parent's live_, so the new value must be stored before this loop.
    for (GameObject* c : children_) c->refresh_live();
}

// Hiding an object under an already hidden parent changes shown_ but not the live state, so the
// engine gets no notice.
void GameObject::set_shown(bool shown) {
    if (shown == shown_) return;
    const bool was_live = live();
    shown_ = shown;
    refresh_live();
    propagate_live_change(was_live);
}

void GameObject::propagate_live_change(bool was_live) {
    const bool now_live = live();
    if (engine_ && was_live != now_live && !engine_->building())
        engine_->on_live_changed(*this, now_live);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

GameObject* GameObject::find_child(const std::string& child_name) const {
    for (GameObject* c : children_)
        if (c->name == child_name) return c;
    return nullptr;
}

std::size_t GameObject::sibling_index() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The world pose can jump, because the local values now apply under another parent.
void GameObject::set_parent(GameObject* new_parent) {
    if (new_parent == parent_) return;
    const bool was_live = live();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    parent_ = new_parent;
    if (parent_) parent_->children_.push_back(this);
    refresh_live();
    // Needed even when the live flag stays the same: which body a collider belongs to depends on
    // its ancestors.
    if (engine_) engine_->touch_structure();
    propagate_live_change(was_live);
}

Vec3 GameObject::position() const {
    if (!parent_) return local_position;
    return Vec3(parent_->world_matrix() * glm::vec4(local_position, 1.0f));
}

void GameObject::set_position(Vec3 world) {
    if (!parent_) {
        local_position = world;
    } else {
        // With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as a local x
        // of 2.
        local_position = Vec3(glm::inverse(parent_->world_matrix()) * glm::vec4(world, 1.0f));
    }
    touch_transform();
}

Quat GameObject::rotation() const {
    return parent_ ? world_cache().world_rotation : local_rotation;
}

void GameObject::set_rotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. A parent yaw
    // of 90 and a world yaw of 120 leave a local yaw of 30.
    local_rotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    touch_transform();
}

Vec3 GameObject::world_scale() const {
    return parent_ ? world_cache().world_scale : local_scale;
}

const glm::mat4& GameObject::world_matrix() const {
    return world_cache().matrix;
}

namespace {

// Compares by value: 0 equals -0, and a NaN never matches, so a transform holding one is remade on
// every read.
bool same_bits(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool same_bits(const Quat& a, const Quat& b) {
    return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
}

// Stamps tell one computed transform from the next, across every object of every engine.
std::atomic<std::uint64_t> next_stamp{1};

}  // namespace

// Every read walks up to the root, even when nothing has changed. The returned reference points
// into the object, and a later read may overwrite its contents.
const GameObject::WorldCache& GameObject::world_cache() const {
    // Local values are public fields that code writes directly: compare them instead of relying on
    // every writer to say so. A parent's stamp changes whenever its own transform was remade.
    const WorldCache* up = parent_ ? &parent_->world_cache() : nullptr;
    // Real stamps start at 1, so 0 can stand for having no parent.
    const std::uint64_t parent_stamp = up ? up->stamp : 0;
    WorldCache& w = world_;
    if (w.stamp != 0 && w.parent == parent_ && w.parent_stamp == parent_stamp &&
        same_bits(w.position, local_position) && same_bits(w.rotation, local_rotation) &&
        same_bits(w.scale, local_scale))
        return w;
    w.position = local_position;
    w.rotation = local_rotation;
    w.scale = local_scale;
    w.parent = parent_;
    w.parent_stamp = parent_stamp;
    // Applied right to left: scale, then rotation, then translation.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position) *
                            glm::mat4_cast(local_rotation) *
                            glm::scale(glm::mat4(1.0f), local_scale);
    w.matrix = up ? up->matrix * local : local;
    w.world_rotation = up ? glm::normalize(up->world_rotation * local_rotation) : local_rotation;
    // Multiplied axis by axis without regard to rotation: a parent scale of (2, 2, 2) and a local
    // one of (1, 3, 1) give (2, 6, 2).
    w.world_scale = up ? up->world_scale * local_scale : local_scale;
    // A fresh stamp makes each child's stored parent_stamp stale, so the change reaches
    // descendants on their next read. Relaxed order is enough since only uniqueness matters.
    w.stamp = next_stamp.fetch_add(1, std::memory_order_relaxed);
    return w;
}

Component* GameObject::component_of_class(const std::string& class_name) const {
    for (const auto& c : components_)
        if (class_name == c->class_name()) return c.get();
    return nullptr;
}

Component& GameObject::add_component(std::unique_ptr<Component> component) {
    // The owner is set before the engine hears of the component. An object without an engine just
    // stores it.
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (engine_) {
        engine_->touch_structure();
        engine_->on_component_added(c);
    }
    return c;
}

}  // namespace br
