// Scene objects: hierarchy, shown state and transforms.
#include "platform/engine/object.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.hpp"

namespace br {

ObjectRef::ObjectRef(GameObject* object) {
    if (object) object_ = object->weak_from_this();
}

GameObject::GameObject(std::string object_name) : name(std::move(object_name)) {}
GameObject::~GameObject() = default;

bool GameObject::live() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->shown_ || o->template_) return false;
    return true;
}

void GameObject::set_shown(bool shown) {
    if (shown == shown_) return;
    const bool was_live = live();
    shown_ = shown;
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

void GameObject::set_parent(GameObject* new_parent) {
    if (new_parent == parent_) return;
    const bool was_live = live();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    parent_ = new_parent;
    if (parent_) parent_->children_.push_back(this);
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
        local_position = Vec3(glm::inverse(parent_->world_matrix()) * glm::vec4(world, 1.0f));
    }
    touch_transform();
}

Quat GameObject::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * local_rotation) : local_rotation;
}

void GameObject::set_rotation(Quat world) {
    local_rotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    touch_transform();
}

Vec3 GameObject::world_scale() const {
    return parent_ ? parent_->world_scale() * local_scale : local_scale;
}

glm::mat4 GameObject::world_matrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position) *
                      glm::mat4_cast(local_rotation) * glm::scale(glm::mat4(1.0f), local_scale);
    return parent_ ? parent_->world_matrix() * local : local;
}

Component* GameObject::component_of_class(const std::string& class_name) const {
    for (const auto& c : components_)
        if (class_name == c->class_name()) return c.get();
    return nullptr;
}

Component& GameObject::add_component(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (engine_) engine_->on_component_added(c);
    return c;
}

}  // namespace br
