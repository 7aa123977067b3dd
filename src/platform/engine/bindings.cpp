// The kinds of bound fields, argument parsing and name lookups in a class's table.
#include "platform/engine/bindings.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/component.hpp"
#include "platform/engine/message_text.hpp"
#include "platform/engine/object.hpp"

namespace br {

// Turns text into typed values and gives scripts access to fields by name. A ClassBindings lookup
// yields a FieldRef, which pairs a shared FieldType object with the address of a value. Reads,
// writes and wiring then pass that bare address to the kind, which casts it to its own type, so
// kind and address must match. Text writes go through the parse functions, which return nothing
// rather than a partial value; the refusal functions put into words why an argument did not parse.
std::optional<int> parse_int(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The end check refuses "12x". The limits matter where long is wider than int: 3000000000 fits
    // a 64-bit long but not an int.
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
    // strtof reads "inf" and "nan" without a range error, so they need the finite check.
    if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> parse_bool(const std::string& text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<Vec3> parse_vec3(const std::string& text) {
    Vec3 v{0.0f};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        std::size_t end = text.find(' ', pos);
        auto part =
            parse_float(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        // With too few numbers, as in "1 2", the third part is an empty string, which parse_float
        // refuses.
        if (!part) return std::nullopt;
        v[i] = *part;
        pos = end == std::string::npos ? text.size() : end;
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    // Anything left after the third number, as in "1 2 3 4", refuses the whole text; trailing
    // spaces are allowed.
    if (pos != text.size()) return std::nullopt;
    return v;
}

// Defined here because the header's templates see Component only as a forward declaration.
Value script_value_of(const Component& c) {
    return c.script_value();
}

namespace detail {

std::string refusal(const std::string& text, const char* wanted) {
    return fmt::format("\"{}\" is not {}", echo_text(text), wanted);
}

std::string float_refusal(const std::string& text) {
    char* end = nullptr;
    // Reads the text again as a double, which reaches further than float: 1e50 is reported as too
    // large and 1e-50 as too small.
    const double d = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    if (!text.empty() && *end == '\0' && std::isfinite(d) && d != 0.0)
        return fmt::format("\"{}\" is too {} for a number here", echo_text(text),
                           std::fabs(d) > 1.0 ? "large" : "small");
    return refusal(text, "a number");
}

std::string int_refusal(const std::string& text) {
    // Digits alone (after a sign) are a whole number all the same: what is wrong is its size.
    const std::size_t digits = text.find_first_not_of("+-") == 1 ? 1 : 0;
    // Needs at least one digit after a single optional sign, so "-", "--5" and empty text are not
    // whole numbers, while "-99999999999" is one that is too small.
    const bool whole =
        text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
    if (!whole) return refusal(text, "a whole number");
    if (text[0] == '-')
        return fmt::format("\"{}\" is too small for a whole number here (at least {})",
                           echo_text(text), std::numeric_limits<int>::min());
    return fmt::format("\"{}\" is too large for a whole number here (at most {})", echo_text(text),
                       std::numeric_limits<int>::max());
}

namespace {

// The kinds are chosen at compile time; text for a string field falls to the last branch and is
// never refused.
template <class T>
std::optional<T> parse_as(const std::string& text) {
    if constexpr (std::is_same_v<T, int>)
        return parse_int(text);
    else if constexpr (std::is_same_v<T, float>)
        return parse_float(text);
    else if constexpr (std::is_same_v<T, bool>)
        return parse_bool(text);
    else if constexpr (std::is_same_v<T, Vec3>)
        return parse_vec3(text);
    else
        return text;
}

template <class T>
class PlainType final : public FieldType {
public:
    Value get(const void* at) const override { return *static_cast<const T*>(at); }
    bool set(void* at, const std::string& text) const override {
        auto v = parse_as<T>(text);
        // On a failed parse the field keeps its old value.
        if (v) *static_cast<T*>(at) = std::move(*v);
        return v.has_value();
    }
};

// Objects are wired, not set from text: set() is inherited and refuses. Wiring to null empties the
// reference.
class ObjectType final : public FieldType {
public:
    Value get(const void* at) const override {
        const ObjectRef& ref = *static_cast<const ObjectRef*>(at);
        if (!ref) return std::string("<none>");
        return std::string(ref->shown() ? "shown" : "hidden");
    }
    GameObject* object(const void* at) const override {
        return static_cast<const ObjectRef*>(at)->get();
    }
    bool wire(void* at, GameObject* target) const override {
        *static_cast<ObjectRef*>(at) = target ? target->ref() : ObjectRef();
        return true;
    }
};

// A list of plain values or object references; `Entry` is the kind of one entry.
template <class T>
class ListType final : public FieldType {
public:
    // Keeps a reference to the entry kind, which must outlive the list kind; the functions below
    // pass static objects.
    explicit ListType(const FieldType& entry) : entry_(entry) {}
    Value get(const void* at) const override { return static_cast<int>(list(at).size()); }
    const FieldType* entry_type() const override { return &entry_; }
    std::size_t size(const void* at) const override { return list(at).size(); }
    void* entry(void* at, std::size_t i) const override {
        // No bounds check here: FieldRef::at compares the index with size() first. The address
        // holds only until the vector reallocates or shrinks.
        return &(*static_cast<std::vector<T>*>(at))[i];
    }
    bool wire_list(void* at, const std::vector<GameObject*>& targets) const override {
        if constexpr (std::is_same_v<T, ObjectRef>) {
            auto& refs = *static_cast<std::vector<ObjectRef>*>(at);
            refs.clear();
            // A null target still takes a place, so later entries keep their index.
            for (GameObject* t : targets) refs.push_back(t ? t->ref() : ObjectRef());
            return true;
        } else {
            (void)at;
            (void)targets;
            // Lists of plain values cannot be wired and stay unchanged; their entries are set one
            // by one through entry().
            return false;
        }
    }

private:
    static const std::vector<T>& list(const void* at) {
        return *static_cast<const std::vector<T>*>(at);
    }
    const FieldType& entry_;
};

}  // namespace

// Built on the first call, so classes that register during program start can use a kind whatever
// the order of static initialisation.
const FieldType& int_type() {
    static const PlainType<int> type;
    return type;
}
const FieldType& float_type() {
    static const PlainType<float> type;
    return type;
}
const FieldType& bool_type() {
    static const PlainType<bool> type;
    return type;
}
const FieldType& string_type() {
    static const PlainType<std::string> type;
    return type;
}
const FieldType& vec3_type() {
    static const PlainType<Vec3> type;
    return type;
}
const FieldType& object_type() {
    static const ObjectType type;
    return type;
}
const FieldType& object_list_type() {
    static const ListType<ObjectRef> type(object_type());
    return type;
}
const FieldType& string_list_type() {
    static const ListType<std::string> type(string_type());
    return type;
}
const FieldType& int_list_type() {
    static const ListType<int> type(int_type());
    return type;
}

}  // namespace detail

namespace {

template <class List>
auto* named(const List& list, const std::string& name) {
    // A linear scan in binding order: if a name was bound twice, the first one wins.
    for (const auto& entry : list)
        if (entry->name() == name) return entry.get();
    // The cast gives both returns the same pointer type. decltype does not evaluate front(), so an
    // empty list is fine.
    return static_cast<decltype(list.front().get())>(nullptr);
}

}  // namespace

FieldRef ClassBindings::find_field(Component* self, const std::string& name) const {
    // A bound field hides a flag of the same name. Flags are looked up in the instance's own map,
    // so two instances may answer differently.
    if (const FieldBinding* f = named(fields_, name)) return f->locate(self);
    return flags_ ? flags_->find(self, name) : FieldRef();
}

FieldRef ClassBindings::find_static_field(const std::string& name) const {
    const FieldBinding* f = named(statics_, name);
    // Statics have no instance, and StaticField ignores the null passed here.
    return f ? f->locate(nullptr) : FieldRef();
}

const Operation* ClassBindings::find_op(const std::string& name) const {
    return named(ops_, name);
}

const Operation* ClassBindings::find_static_op(const std::string& name) const {
    return named(static_ops_, name);
}

}  // namespace br
