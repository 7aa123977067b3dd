// Scene objects: name, tag, layer, own shown flag, parent, transform and the components they own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace br {

class Component;
class Engine;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Own shown flag; the object is live when it and all its parents are shown.
    bool shown() const { return shown_; }
    bool live() const { return live_; }
    void set_shown(bool shown);
    bool is_template() const { return template_; }
    bool destroyed() const { return destroy_marked_; }
    bool survives_loads() const { return survives_loads_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t index) const;
    GameObject* find_child(const std::string& child_name) const;
    std::size_t sibling_index() const;
    // Attaches to a new parent keeping the local transform.
    void set_parent(GameObject* new_parent);

    // Transform. World values are derived through the parents.
    Vec3 local_position{0.0f};
    Quat local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale{1.0f};
    Vec3 position() const;
    void set_position(Vec3 world);
    Quat rotation() const;
    void set_rotation(Quat world);
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    void set_euler_angles(Vec3 degrees) { set_rotation(quat_from_euler(degrees)); }
    Vec3 local_euler_angles() const { return euler_from_quat(local_rotation); }
    void set_local_euler_angles(Vec3 degrees) { local_rotation = quat_from_euler(degrees); }
    Vec3 forward() const { return forward_of(rotation()); }
    Vec3 world_scale() const;
    const glm::mat4& world_matrix() const;
    // Counts changes made by code, so physics knows when to teleport a body.
    unsigned transform_version() const { return transform_version_; }
    void touch_transform() { ++transform_version_; }

    // Components, owned here.
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    T* get_in_children() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* component_of_class(const std::string& class_name) const;
    // Takes a component made elsewhere (a copy of a template's component).
    Component& add_component(std::unique_ptr<Component> component);

    Engine* engine() const { return engine_; }
    ObjectRef ref() { return ObjectRef(shared_from_this()); }

private:
    friend class Engine;
    friend class Scene;
    void propagate_live_change(bool was_live);
    // Recomputes the live flag here and below after a shown, template or parent change.
    void refresh_live();
    // The world transform, remade only when a local value or a parent's transform changed.
    struct WorldCache {
        Vec3 position{0.0f}, scale{1.0f}, world_scale{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f}, world_rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::mat4 matrix{1.0f};
        const GameObject* parent = nullptr;
        std::uint64_t parent_stamp = 0;
        std::uint64_t stamp = 0;  // 0: never computed
    };
    const WorldCache& world_cache() const;

    bool shown_ = true;
    bool live_ = true;  // shown, not a template, and every parent live
    bool template_ = false;
    bool destroy_marked_ = false;
    bool survives_loads_ = false;
    unsigned transform_version_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Engine* engine_ = nullptr;
    mutable WorldCache world_;
};

}  // namespace br

#include "platform/engine/component.hpp"

namespace br {

template <class T, class... Args>
T& GameObject::add(Args&&... args) {
    return static_cast<T&>(add_component(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::get() const {
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
}

template <class T>
T* GameObject::get_in_children() const {
    if (T* own = get<T>()) return own;
    for (GameObject* c : children_)
        if (T* found = c->get_in_children<T>()) return found;
    return nullptr;
}

template <class T>
Ref<T>::Ref(T* component)
    : object_(component ? component->object().ref() : ObjectRef()), component_(component) {}

}  // namespace br
