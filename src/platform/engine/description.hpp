// A controller's self-description: its fields and public operations under their scene names.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/value.hpp"

namespace br {

class Component;
class Engine;
class GameObject;

// Access to one described field. Reference fields also give their object and can be wired.
class Field {
public:
    virtual ~Field() = default;
    virtual Value get() const = 0;
    // Parses text into the field; false when the text does not fit its type (or it is not
    // settable).
    virtual bool set(const std::string& /*text*/) { return false; }
    virtual GameObject* object() const { return nullptr; }
    virtual Component* component() const { return nullptr; }
    virtual bool is_list() const { return false; }
    virtual std::size_t size() const { return 0; }
    virtual std::unique_ptr<Field> at(std::size_t /*index*/) const { return nullptr; }
    // Reference fields: point at `target` (or its component of the field's type).
    virtual bool wire(GameObject* /*target*/) { return false; }
    virtual bool wire_list(const std::vector<GameObject*>& /*targets*/) { return false; }
};

struct Operation {
    enum class Arg { None, Int, Float, String, Bool } arg = Arg::None;
    // Receives the argument as text (empty when none) and returns why it refused it, or empty
    // when it ran: an argument that does not fit the operation's type is never read as 0.
    std::function<std::string(const std::string&)> run;
};

class Description {
public:
    explicit Description(Engine* engine = nullptr) : engine_(engine) {}

    void field(const std::string& name, int& v);
    void field(const std::string& name, float& v);
    void field(const std::string& name, bool& v);
    void field(const std::string& name, std::string& v);
    void field(const std::string& name, Vec3& v);
    void field(const std::string& name, ObjectRef& v);
    void field(const std::string& name, std::vector<ObjectRef>& v);
    void field(const std::string& name, std::vector<std::string>& v);
    void field(const std::string& name, std::vector<int>& v);
    template <class T>
    void field(const std::string& name, Ref<T>& v);
    template <class T>
    void field(const std::string& name, std::vector<Ref<T>>& v);
    // Enumerations are shown and set as their integer value.
    template <class E>
    void enum_field(const std::string& name, E& v);
    void custom(const std::string& name, std::unique_ptr<Field> field);

    void op(const std::string& name, std::function<void()> fn);
    void op_int(const std::string& name, std::function<void(int)> fn);
    void op_float(const std::string& name, std::function<void(float)> fn);
    void op_string(const std::string& name, std::function<void(const std::string&)> fn);
    void op_bool(const std::string& name, std::function<void(bool)> fn);

    Field* find_field(const std::string& name) const;
    const Operation* find_op(const std::string& name) const;
    const std::vector<std::pair<std::string, std::unique_ptr<Field>>>& fields() const {
        return fields_;
    }
    const std::vector<std::pair<std::string, Operation>>& ops() const { return ops_; }
    Engine* engine() const { return engine_; }

private:
    Engine* engine_;
    std::vector<std::pair<std::string, std::unique_ptr<Field>>> fields_;
    std::vector<std::pair<std::string, Operation>> ops_;
};

// Argument parsing shared by operations and field setters.
std::optional<int> parse_int(const std::string& text);
std::optional<float> parse_float(const std::string& text);
std::optional<bool> parse_bool(const std::string& text);
std::optional<Vec3> parse_vec3(const std::string& text);  // "X Y Z"

// How a referenced component shows itself to scripts (a text its text, a button whether
// pressable...).
Value script_value_of(const Component& c);

namespace detail {

template <class T>
class ComponentRefField : public Field {
public:
    explicit ComponentRefField(Ref<T>& ref) : ref_(ref) {}
    Value get() const override {
        if (!ref_) return std::string("<none>");
        return script_value_of(*ref_.get());
    }
    GameObject* object() const override;
    Component* component() const override { return ref_.get(); }
    bool wire(GameObject* target) override;

private:
    Ref<T>& ref_;
};

template <class T>
class ComponentRefListField : public Field {
public:
    explicit ComponentRefListField(std::vector<Ref<T>>& list) : list_(list) {}
    Value get() const override { return static_cast<int>(list_.size()); }
    bool is_list() const override { return true; }
    std::size_t size() const override { return list_.size(); }
    std::unique_ptr<Field> at(std::size_t i) const override {
        if (i >= list_.size()) return nullptr;
        return std::make_unique<ComponentRefField<T>>(list_[i]);
    }
    bool wire_list(const std::vector<GameObject*>& targets) override;

private:
    std::vector<Ref<T>>& list_;
};

template <class E>
class EnumField : public Field {
public:
    explicit EnumField(E& v) : v_(v) {}
    Value get() const override { return static_cast<int>(v_); }
    bool set(const std::string& text) override {
        auto n = parse_int(text);
        if (!n) return false;
        v_ = static_cast<E>(*n);
        return true;
    }

private:
    E& v_;
};

}  // namespace detail

template <class T>
void Description::field(const std::string& name, Ref<T>& v) {
    custom(name, std::make_unique<detail::ComponentRefField<T>>(v));
}
template <class T>
void Description::field(const std::string& name, std::vector<Ref<T>>& v) {
    custom(name, std::make_unique<detail::ComponentRefListField<T>>(v));
}
template <class E>
void Description::enum_field(const std::string& name, E& v) {
    custom(name, std::make_unique<detail::EnumField<E>>(v));
}

}  // namespace br

#include "platform/engine/object.hpp"

namespace br::detail {

template <class T>
GameObject* ComponentRefField<T>::object() const {
    return ref_ ? &ref_->object() : nullptr;
}
template <class T>
bool ComponentRefField<T>::wire(GameObject* target) {
    if (!target) {
        ref_ = Ref<T>();
        return true;
    }
    T* found = target->get<T>();
    if (!found) return false;
    ref_ = Ref<T>(found);
    return true;
}
template <class T>
bool ComponentRefListField<T>::wire_list(const std::vector<GameObject*>& targets) {
    list_.clear();
    for (GameObject* t : targets) {
        T* found = t ? t->get<T>() : nullptr;
        if (t && !found) return false;
        list_.push_back(Ref<T>(found));
    }
    return true;
}

}  // namespace br::detail
