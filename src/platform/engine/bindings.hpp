// A class's fields and public operations under their scene names, bound once per class from
// member pointers; an instance is reached through (table, instance) without building anything.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/value.hpp"

namespace br {

class Component;
class Engine;
class GameObject;

// Argument parsing shared by operations and field setters.
std::optional<int> parse_int(const std::string& text);
std::optional<float> parse_float(const std::string& text);
std::optional<bool> parse_bool(const std::string& text);
std::optional<Vec3> parse_vec3(const std::string& text);  // "X Y Z"

// How a referenced component shows itself to scripts (a text its text, a button whether
// pressable...).
Value script_value_of(const Component& c);

// How one kind of field is read, set and wired, given the address its value lives at. One
// object per kind, shared by every class and instance.
class FieldType {
public:
    virtual ~FieldType() = default;
    virtual Value get(const void* at) const = 0;
    // Parses text into the field; false when the text does not fit its type (or it is not
    // settable).
    virtual bool set(void* /*at*/, const std::string& /*text*/) const { return false; }
    virtual GameObject* object(const void* /*at*/) const { return nullptr; }
    virtual Component* component(const void* /*at*/) const { return nullptr; }
    // Reference fields: point at `target` (or its component of the field's type).
    virtual bool wire(void* /*at*/, GameObject* /*target*/) const { return false; }
    // Lists: the kind of their entries (null for a field that is not a list), count and entries.
    virtual const FieldType* entry_type() const { return nullptr; }
    virtual std::size_t size(const void* /*at*/) const { return 0; }
    virtual void* entry(void* /*at*/, std::size_t /*index*/) const { return nullptr; }
    virtual bool wire_list(void* /*at*/, const std::vector<GameObject*>& /*targets*/) const {
        return false;
    }
};

// One field of one instance, a static, or one entry of a list: its kind and where it lives.
// A plain pair of pointers, false when nothing was found.
class FieldRef {
public:
    FieldRef() = default;
    FieldRef(const FieldType* type, void* at) : type_(type), at_(at) {}
    explicit operator bool() const { return type_ != nullptr; }

    Value get() const { return type_->get(at_); }
    bool set(const std::string& text) const { return type_->set(at_, text); }
    GameObject* object() const { return type_->object(at_); }
    Component* component() const { return type_->component(at_); }
    bool wire(GameObject* target) const { return type_->wire(at_, target); }
    bool is_list() const { return type_->entry_type() != nullptr; }
    std::size_t size() const { return type_->size(at_); }
    // Entry `index` of a list; false past its end or for a field that is not a list.
    FieldRef at(std::size_t index) const {
        if (!is_list() || index >= size()) return {};
        return {type_->entry_type(), type_->entry(at_, index)};
    }
    bool wire_list(const std::vector<GameObject*>& targets) const {
        return type_->wire_list(at_, targets);
    }

private:
    const FieldType* type_ = nullptr;
    void* at_ = nullptr;
};

// A named field of a class: where it lives in an instance (or, for a static, anywhere).
class FieldBinding {
public:
    explicit FieldBinding(std::string name) : name_(std::move(name)) {}
    virtual ~FieldBinding() = default;
    const std::string& name() const { return name_; }
    virtual FieldRef locate(Component* self) const = 0;

private:
    std::string name_;
};

// A named public operation. The argument comes as text (empty when none) and is parsed to the
// method's own parameter type; a text that does not fit is refused, never read as 0.
class Operation {
public:
    enum class Arg { None, Int, Float, String, Bool };
    Operation(std::string name, Arg arg) : name_(std::move(name)), arg_(arg) {}
    virtual ~Operation() = default;
    const std::string& name() const { return name_; }
    Arg arg() const { return arg_; }
    // Runs on `self` (ignored by statics) and returns why it refused the argument, or empty
    // when it ran.
    virtual std::string run(Component* self, Engine& engine, const std::string& arg) const = 0;

private:
    std::string name_;
    Arg arg_;
};

namespace detail {

const FieldType& int_type();
const FieldType& float_type();
const FieldType& bool_type();
const FieldType& string_type();
const FieldType& vec3_type();
const FieldType& object_type();
const FieldType& object_list_type();
const FieldType& string_list_type();
const FieldType& int_list_type();

// GameObject is complete only where a class binds its fields; these stay dependent until then.
template <class T, class O>
T* component_on(O* object) {
    return object ? object->template get<T>() : nullptr;
}
template <class T>
GameObject* object_of(const Ref<T>& ref) {
    return ref ? &ref->object() : nullptr;
}

template <class T>
class RefType final : public FieldType {
public:
    Value get(const void* at) const override {
        const Ref<T>& ref = *static_cast<const Ref<T>*>(at);
        if (!ref) return std::string("<none>");
        return script_value_of(*ref.get());
    }
    GameObject* object(const void* at) const override {
        return object_of(*static_cast<const Ref<T>*>(at));
    }
    Component* component(const void* at) const override {
        return static_cast<const Ref<T>*>(at)->get();
    }
    bool wire(void* at, GameObject* target) const override {
        Ref<T>& ref = *static_cast<Ref<T>*>(at);
        if (!target) {
            ref = Ref<T>();
            return true;
        }
        T* found = component_on<T>(target);
        if (!found) return false;
        ref = Ref<T>(found);
        return true;
    }
};

template <class T>
const FieldType& ref_type() {
    static const RefType<T> type;
    return type;
}

template <class T>
class RefListType final : public FieldType {
public:
    Value get(const void* at) const override { return static_cast<int>(list(at).size()); }
    const FieldType* entry_type() const override { return &ref_type<T>(); }
    std::size_t size(const void* at) const override { return list(at).size(); }
    void* entry(void* at, std::size_t i) const override {
        return &(*static_cast<std::vector<Ref<T>>*>(at))[i];
    }
    bool wire_list(void* at, const std::vector<GameObject*>& targets) const override {
        auto& refs = *static_cast<std::vector<Ref<T>>*>(at);
        refs.clear();
        for (GameObject* t : targets) {
            T* found = component_on<T>(t);
            if (t && !found) return false;
            refs.push_back(Ref<T>(found));
        }
        return true;
    }

private:
    static const std::vector<Ref<T>>& list(const void* at) {
        return *static_cast<const std::vector<Ref<T>>*>(at);
    }
};

// Enumerations are shown and set as their integer value.
template <class E>
class EnumType final : public FieldType {
public:
    Value get(const void* at) const override {
        return static_cast<int>(*static_cast<const E*>(at));
    }
    bool set(void* at, const std::string& text) const override {
        auto n = parse_int(text);
        if (!n) return false;
        *static_cast<E*>(at) = static_cast<E>(*n);
        return true;
    }
};

template <class V>
struct RefTarget {
    static constexpr bool kRef = false, kList = false;
};
template <class T>
struct RefTarget<Ref<T>> {
    static constexpr bool kRef = true, kList = false;
    using type = T;
};
template <class T>
struct RefTarget<std::vector<Ref<T>>> {
    static constexpr bool kRef = false, kList = true;
    using type = T;
};
template <class V>
inline constexpr bool kUnbindable = false;

// The one FieldType object of a member's type.
template <class V>
const FieldType& type_of() {
    if constexpr (std::is_same_v<V, int>)
        return int_type();
    else if constexpr (std::is_same_v<V, float>)
        return float_type();
    else if constexpr (std::is_same_v<V, bool>)
        return bool_type();
    else if constexpr (std::is_same_v<V, std::string>)
        return string_type();
    else if constexpr (std::is_same_v<V, Vec3>)
        return vec3_type();
    else if constexpr (std::is_same_v<V, ObjectRef>)
        return object_type();
    else if constexpr (std::is_same_v<V, std::vector<ObjectRef>>)
        return object_list_type();
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
        return string_list_type();
    else if constexpr (std::is_same_v<V, std::vector<int>>)
        return int_list_type();
    else if constexpr (RefTarget<V>::kRef)
        return ref_type<typename RefTarget<V>::type>();
    else if constexpr (RefTarget<V>::kList) {
        static const RefListType<typename RefTarget<V>::type> type;
        return type;
    } else if constexpr (std::is_enum_v<V>) {
        static const EnumType<V> type;
        return type;
    } else {
        static_assert(kUnbindable<V>, "no field kind for this member's type");
    }
}

template <class U, class M>
class MemberField final : public FieldBinding {
public:
    MemberField(std::string name, M U::*member) : FieldBinding(std::move(name)), member_(member) {}
    FieldRef locate(Component* self) const override {
        return {&type_of<M>(), &(static_cast<U*>(self)->*member_)};
    }

private:
    M U::*member_;
};

template <class M>
class StaticField final : public FieldBinding {
public:
    StaticField(std::string name, M* value) : FieldBinding(std::move(name)), value_(value) {}
    FieldRef locate(Component*) const override { return {&type_of<M>(), value_}; }

private:
    M* value_;
};

// A field worked out on reading by the instance's own methods (times shown as text...); the
// binding is its own kind, and the instance is where it "lives".
template <class U>
class ComputedField final : public FieldBinding, public FieldType {
public:
    using Getter = Value (U::*)() const;
    using Setter = bool (U::*)(const std::string&);
    ComputedField(std::string name, Getter getter, Setter setter)
        : FieldBinding(std::move(name)), get_(getter), set_(setter) {}
    FieldRef locate(Component* self) const override { return {this, self}; }
    Value get(const void* at) const override {
        return (static_cast<const U*>(static_cast<const Component*>(at))->*get_)();
    }
    bool set(void* at, const std::string& text) const override {
        return set_ && (static_cast<U*>(static_cast<Component*>(at))->*set_)(text);
    }

private:
    Getter get_;
    Setter set_;
};

// Fields named at run time, one per key of a map of flags (an animator's parameters).
class FlagFields {
public:
    virtual ~FlagFields() = default;
    virtual FieldRef find(Component* self, const std::string& name) const = 0;
};

template <class U>
class FlagMapFields final : public FlagFields {
public:
    explicit FlagMapFields(std::map<std::string, bool> U::*map) : map_(map) {}
    FieldRef find(Component* self, const std::string& name) const override {
        auto& flags = static_cast<U*>(self)->*map_;
        auto it = flags.find(name);
        return it == flags.end() ? FieldRef() : FieldRef(&bool_type(), &it->second);
    }

private:
    std::map<std::string, bool> U::*map_;
};

// Why `text` is not what an argument or field wants ("\"x\" is not a number"), quoting at most a
// bounded part of it.
std::string refusal(const std::string& text, const char* wanted);
// Why `text` is not an int: too large, too small, or no whole number at all.
std::string int_refusal(const std::string& text);
// Why `text` is not a float: a number beyond float either way, or no number at all.
std::string float_refusal(const std::string& text);

template <class A>
struct ArgKind;
template <>
struct ArgKind<int> {
    static constexpr Operation::Arg kArg = Operation::Arg::Int;
    static constexpr const char* kWanted = "a whole number";
    static std::optional<int> parse(const std::string& t) { return parse_int(t); }
    static std::string refuse(const std::string& t) { return int_refusal(t); }
};
template <>
struct ArgKind<float> {
    static constexpr Operation::Arg kArg = Operation::Arg::Float;
    static constexpr const char* kWanted = "a number";
    static std::string refuse(const std::string& t) { return float_refusal(t); }
    static std::optional<float> parse(const std::string& t) { return parse_float(t); }
};
template <>
struct ArgKind<bool> {
    static constexpr Operation::Arg kArg = Operation::Arg::Bool;
    static constexpr const char* kWanted = "true or false";
    static std::string refuse(const std::string& t) { return refusal(t, kWanted); }
    static std::optional<bool> parse(const std::string& t) { return parse_bool(t); }
};
template <>
struct ArgKind<std::string> {
    static constexpr Operation::Arg kArg = Operation::Arg::String;
    static std::optional<std::string> parse(const std::string& t) { return t; }
};

// Parses `text` as A and calls `fn` with it, or says why it could not.
template <class A, class F>
std::string with_arg(const std::string& text, F&& fn) {
    using Kind = ArgKind<std::remove_cv_t<std::remove_reference_t<A>>>;
    if constexpr (Kind::kArg == Operation::Arg::String) {
        fn(text);
        return {};
    } else {
        const auto v = Kind::parse(text);
        if (!v) return Kind::refuse(text);
        fn(*v);
        return {};
    }
}

template <class... A>
constexpr Operation::Arg arg_of() {
    if constexpr (sizeof...(A) == 0) {
        return Operation::Arg::None;
    } else {
        static_assert(sizeof...(A) == 1, "an operation takes at most one argument");
        return ArgKind<std::remove_cv_t<std::remove_reference_t<A>>...>::kArg;
    }
}

// A method of the class; `Fn` is its member function pointer type.
template <class U, class Fn, class... A>
class MethodOp final : public Operation {
public:
    MethodOp(std::string name, Fn fn) : Operation(std::move(name), arg_of<A...>()), fn_(fn) {}
    std::string run(Component* self, Engine&, const std::string& arg) const override {
        U* object = static_cast<U*>(self);
        if constexpr (sizeof...(A) == 0) {
            (object->*fn_)();
            return {};
        } else {
            return with_arg<A...>(arg, [&](const auto& v) { (object->*fn_)(v); });
        }
    }

private:
    Fn fn_;
};

// A static function of the class, optionally given the engine as its first parameter.
template <bool kTakesEngine, class R, class... A>
class StaticOp final : public Operation {
public:
    using Fn = std::conditional_t<kTakesEngine, R (*)(Engine&, A...), R (*)(A...)>;
    StaticOp(std::string name, Fn fn) : Operation(std::move(name), arg_of<A...>()), fn_(fn) {}
    std::string run(Component*, Engine& engine, const std::string& arg) const override {
        auto call = [&](auto&&... v) {
            if constexpr (kTakesEngine)
                fn_(engine, v...);
            else
                fn_(v...);
        };
        if constexpr (sizeof...(A) == 0) {
            call();
            return {};
        } else {
            return with_arg<A...>(arg, call);
        }
    }

private:
    Fn fn_;
};

}  // namespace detail

// The table of one class: made once (at registration) by the class's static `bind`, then only
// read. Lookups compare names and hand back plain pointers.
class ClassBindings {
public:
    template <class U, class M>
    void field(std::string name, M U::*member) {
        fields_.push_back(std::make_unique<detail::MemberField<U, M>>(std::move(name), member));
    }
    template <class M>
    void static_field(std::string name, M* value) {
        statics_.push_back(std::make_unique<detail::StaticField<M>>(std::move(name), value));
    }
    template <class U>
    void computed(std::string name, Value (U::*get)() const,
                  bool (U::*set)(const std::string&) = nullptr) {
        fields_.push_back(std::make_unique<detail::ComputedField<U>>(std::move(name), get, set));
    }
    template <class U>
    void flag_map(std::map<std::string, bool> U::*map) {
        flags_ = std::make_unique<detail::FlagMapFields<U>>(map);
    }
    template <class U, class R, class... A>
    void op(std::string name, R (U::*fn)(A...)) {
        ops_.push_back(
            std::make_unique<detail::MethodOp<U, R (U::*)(A...), A...>>(std::move(name), fn));
    }
    template <class U, class R, class... A>
    void op(std::string name, R (U::*fn)(A...) const) {
        ops_.push_back(
            std::make_unique<detail::MethodOp<U, R (U::*)(A...) const, A...>>(std::move(name), fn));
    }
    template <class R, class... A>
    void static_op(std::string name, R (*fn)(Engine&, A...)) {
        static_ops_.push_back(
            std::make_unique<detail::StaticOp<true, R, A...>>(std::move(name), fn));
    }
    template <class R, class... A>
    void static_op(std::string name, R (*fn)(A...)) {
        static_ops_.push_back(
            std::make_unique<detail::StaticOp<false, R, A...>>(std::move(name), fn));
    }

    // `self` is an instance of the class this table was made for.
    FieldRef find_field(Component* self, const std::string& name) const;
    FieldRef find_static_field(const std::string& name) const;
    const Operation* find_op(const std::string& name) const;
    const Operation* find_static_op(const std::string& name) const;
    const std::vector<std::unique_ptr<FieldBinding>>& fields() const { return fields_; }
    const std::vector<std::unique_ptr<FieldBinding>>& static_fields() const { return statics_; }
    const std::vector<std::unique_ptr<Operation>>& ops() const { return ops_; }
    const std::vector<std::unique_ptr<Operation>>& static_ops() const { return static_ops_; }

private:
    std::vector<std::unique_ptr<FieldBinding>> fields_;
    std::vector<std::unique_ptr<FieldBinding>> statics_;
    std::vector<std::unique_ptr<Operation>> ops_;
    std::vector<std::unique_ptr<Operation>> static_ops_;
    std::unique_ptr<detail::FlagFields> flags_;
};

// The table of class T, made the first time it is asked for (registration asks at program
// start) from T's `static void bind(ClassBindings&)`; a class without one has an empty table.
template <class T>
const ClassBindings& bindings_of() {
    static const ClassBindings table = [] {
        ClassBindings b;
        if constexpr (requires { T::bind(b); }) T::bind(b);
        return b;
    }();
    return table;
}

}  // namespace br
