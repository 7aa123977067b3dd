// Field accessors and operations of controller descriptions.
#include "platform/engine/description.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace br {

// Accepts a text only if the whole of it is a base 10 number that fits an int: "12" gives 12,
// while "12a", "1.5" and a lone space are refused because strtol stops before the end.
std::optional<int> parse_int(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The explicit limits matter where long is wider than int: 3000000000 then parses without an
    // error but would not survive the cast.
    if (errno != 0 || *end != '\0' || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> parse_float(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    // strtof also reads words such as "inf" and "nan"; the finite check keeps them out of fields
    // and operations, and a text too large for a float, such as "1e99", is refused by ERANGE.
    if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The match is exact, so "True", "yes" or a text with a space around it gives no value.
std::optional<bool> parse_bool(const std::string& text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// Reads exactly three numbers separated by one or more spaces. "1 2 3" gives (1, 2, 3); "1 2"
// fails since the third part is empty, and "1 2 3 4" fails since text is left after the third.
std::optional<Vec3> parse_vec3(const std::string& text) {
    Vec3 v{0.0f};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        std::size_t end = text.find(' ', pos);
        auto part =
            parse_float(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (!part) return std::nullopt;
        v[i] = *part;
        // With no further space, the position moves to the end of the text, where substr is still
        // valid and yields the empty part that parse_float refuses on the next pass.
        pos = end == std::string::npos ? text.size() : end;
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos != text.size()) return std::nullopt;
    return v;
}

// A free function, so that the field templates in the header can ask for the value while Component
// is just a declared name there.
Value script_value_of(const Component& c) {
    return c.script_value();
}

namespace {

// Holds a reference to the described variable, not a copy: a set is seen by the owner at once, and
// the variable must outlive the field. The specialisations below assign only after a successful
// parse, so a refused text leaves the old value in place.
template <class T>
class PlainField : public Field {
public:
    explicit PlainField(T& v) : v_(v) {}
    Value get() const override { return v_; }
    bool set(const std::string& text) override;

private:
    T& v_;
};

template <>
bool PlainField<int>::set(const std::string& text) {
    auto v = parse_int(text);
    if (v) v_ = *v;
    return v.has_value();
}
template <>
bool PlainField<float>::set(const std::string& text) {
    auto v = parse_float(text);
    if (v) v_ = *v;
    return v.has_value();
}
template <>
bool PlainField<bool>::set(const std::string& text) {
    auto v = parse_bool(text);
    if (v) v_ = *v;
    return v.has_value();
}
template <>
bool PlainField<std::string>::set(const std::string& text) {
    // Every text fits a string, the empty one included, so this cannot be refused.
    v_ = text;
    return true;
}
template <>
bool PlainField<Vec3>::set(const std::string& text) {
    auto v = parse_vec3(text);
    if (v) v_ = *v;
    return v.has_value();
}

// A reference to an object is changed through wire; set is not overridden, so the base class
// refuses any text.
class ObjectField : public Field {
public:
    explicit ObjectField(ObjectRef& ref) : ref_(ref) {}
    Value get() const override {
        if (!ref_) return std::string("<none>");
        return std::string(ref_->shown() ? "shown" : "hidden");
    }
    GameObject* object() const override { return ref_.get(); }
    bool wire(GameObject* target) override {
        // A null target clears the reference and still counts as success.
        ref_ = target ? target->ref() : ObjectRef();
        return true;
    }

private:
    ObjectRef& ref_;
};

class ObjectListField : public Field {
public:
    explicit ObjectListField(std::vector<ObjectRef>& list) : list_(list) {}
    Value get() const override { return static_cast<int>(list_.size()); }
    bool is_list() const override { return true; }
    std::size_t size() const override { return list_.size(); }
    // Makes a new field bound to the element inside the vector. It must not be used after the list
    // is rewired or resized, as the element it refers to may be gone.
    std::unique_ptr<Field> at(std::size_t i) const override {
        if (i >= list_.size()) return nullptr;
        return std::make_unique<ObjectField>(list_[i]);
    }
    bool wire_list(const std::vector<GameObject*>& targets) override {
        list_.clear();
        // A null target still takes a slot as an empty reference, so the list keeps the length and
        // positions of the targets.
        for (GameObject* t : targets) list_.push_back(t ? t->ref() : ObjectRef());
        return true;
    }

private:
    std::vector<ObjectRef>& list_;
};

// The list's length cannot be changed through this field, since wire_list keeps the refusing
// default. Single elements can be: at(1) returns a PlainField whose set writes straight into the
// vector.
template <class T>
class PlainListField : public Field {
public:
    explicit PlainListField(std::vector<T>& list) : list_(list) {}
    Value get() const override { return static_cast<int>(list_.size()); }
    bool is_list() const override { return true; }
    std::size_t size() const override { return list_.size(); }
    std::unique_ptr<Field> at(std::size_t i) const override {
        if (i >= list_.size()) return nullptr;
        return std::make_unique<PlainField<T>>(list_[i]);
    }

private:
    std::vector<T>& list_;
};

}  // namespace

// The field overloads, in the header too, end here. Takes ownership of the field and keeps the
// order of registration; names are not checked for duplicates.
void Description::custom(const std::string& name, std::unique_ptr<Field> f) {
    fields_.emplace_back(name, std::move(f));
}
void Description::field(const std::string& name, int& v) {
    custom(name, std::make_unique<PlainField<int>>(v));
}
void Description::field(const std::string& name, float& v) {
    custom(name, std::make_unique<PlainField<float>>(v));
}
void Description::field(const std::string& name, bool& v) {
    custom(name, std::make_unique<PlainField<bool>>(v));
}
void Description::field(const std::string& name, std::string& v) {
    custom(name, std::make_unique<PlainField<std::string>>(v));
}
void Description::field(const std::string& name, Vec3& v) {
    custom(name, std::make_unique<PlainField<Vec3>>(v));
}
void Description::field(const std::string& name, ObjectRef& v) {
    custom(name, std::make_unique<ObjectField>(v));
}
void Description::field(const std::string& name, std::vector<ObjectRef>& v) {
    custom(name, std::make_unique<ObjectListField>(v));
}
void Description::field(const std::string& name, std::vector<std::string>& v) {
    custom(name, std::make_unique<PlainListField<std::string>>(v));
}
void Description::field(const std::string& name, std::vector<int>& v) {
    custom(name, std::make_unique<PlainListField<int>>(v));
}

namespace {

// Wraps a typed handler: the text is parsed by `parse`, and a text that does not parse is
// refused with `wanted` in the message.
template <class T, class Parse>
std::function<std::string(const std::string&)> checked(std::function<void(T)> fn, Parse parse,
                                                       const char* wanted) {
    // Parsing comes first, so the handler never runs on a bad argument: "abc" given to a whole
    // number operation returns "abc" is not a whole number, in quotes as typed. The wanted text is
    // captured as a bare pointer, so it must outlive the operation, as the string literals passed
    // below do.
    return [fn = std::move(fn), parse, wanted](const std::string& a) -> std::string {
        const auto v = parse(a);
        if (!v) return "\"" + a + "\" is not " + wanted;
        fn(*v);
        return {};
    };
}

}  // namespace

void Description::op(const std::string& name, std::function<void()> fn) {
    ops_.emplace_back(name, Operation{Operation::Arg::None,
                                      [fn = std::move(fn)](const std::string&) -> std::string {
                                          // The argument text is ignored; the empty result tells
                                          // the caller that the operation ran.
                                          fn();
                                          return {};
                                      }});
}
void Description::op_int(const std::string& name, std::function<void(int)> fn) {
    ops_.emplace_back(name, Operation{Operation::Arg::Int,
                                      checked<int>(std::move(fn), parse_int, "a whole number")});
}
void Description::op_float(const std::string& name, std::function<void(float)> fn) {
    ops_.emplace_back(name, Operation{Operation::Arg::Float,
                                      checked<float>(std::move(fn), parse_float, "a number")});
}
void Description::op_string(const std::string& name, std::function<void(const std::string&)> fn) {
    // No parsing step is needed, so the text reaches the handler unchanged, even when empty.
    ops_.emplace_back(name, Operation{Operation::Arg::String,
                                      [fn = std::move(fn)](const std::string& a) -> std::string {
                                          fn(a);
                                          return {};
                                      }});
}
void Description::op_bool(const std::string& name, std::function<void(bool)> fn) {
    ops_.emplace_back(name, Operation{Operation::Arg::Bool,
                                      checked<bool>(std::move(fn), parse_bool, "true or false")});
}

// Searches in order of registration, so the first of two fields with the same name wins. The
// result stays owned by this description; null means no such name.
Field* Description::find_field(const std::string& name) const {
    for (const auto& [n, f] : fields_)
        if (n == name) return f.get();
    return nullptr;
}

// The pointer leads into the vector itself, so registering another operation may invalidate it. A
// pointer from find_field does not have this limit, as each field is allocated on its own.
const Operation* Description::find_op(const std::string& name) const {
    for (const auto& [n, o] : ops_)
        if (n == name) return &o;
    return nullptr;
}

}  // namespace br
