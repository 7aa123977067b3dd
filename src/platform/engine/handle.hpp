// Handles to scene objects and their components: they turn false once the object is destroyed.
#pragma once

#include <memory>

namespace br {

class GameObject;

// A weak reference to a scene object. False once the object has been destroyed (at the end of the
// frame in which it was marked), so "if it still exists" is `if (ref)`.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const std::shared_ptr<GameObject>& object)
        : object_(object) {}  // NOLINT: implicit by design
    explicit ObjectRef(GameObject* object);

    GameObject* get() const { return object_.lock().get(); }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return !object_.expired(); }
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }

private:
    std::weak_ptr<GameObject> object_;
};

// A reference to a component of type T; valid while the object that carries it exists.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: implicit by design
    T* get() const { return object_ ? component_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectRef object() const { return object_; }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

}  // namespace br
