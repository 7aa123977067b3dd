// The script runner's paths: `pref.KEY`, `CLASS.FIELD[i].suffix`, engine values and records.
#include <charconv>

#include <fmt/format.h>

#include "app/script.hpp"
#include "platform/engine/message_text.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/ui.hpp"

namespace br {

std::string format_float(float v) {
    // Given no precision, `to_chars` writes the fewest digits that read back as the same float.
    // Even the largest floats (39 digits before the point) and the tiniest (some fifty characters,
    // mostly zeros) fit in 128, so the result is used unchecked. It writes no terminating null, so
    // the string's end comes from `res.ptr`.
    char buf[128];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

// `std::visit` picks the overload for the type the value holds, so a new alternative in `Value`
// needs one here too. A vector prints as three numbers with single spaces, the "X Y Z" form that
// `set_resolved` also writes to a vector field.
std::string format_value(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "<none>"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return format_float(f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Vec3 p) const {
            return format_float(p.x) + " " + format_float(p.y) + " " + format_float(p.z);
        }
    };
    return std::visit(Visitor{}, v);
}

namespace {

// The banners a player would see now, as "NETWORK POSITION SIZE".
std::vector<std::string> banners_on_screen(const SimulatedAds& ads) {
    // Hidden banners are left out before anything is counted, so `banners.count` and `banners[i]`
    // refer to the visible ones and an index can differ from the one in `ads.banners()`.
    std::vector<std::string> out;
    for (const SimulatedAds::Banner& b : ads.banners())
        if (!b.hidden)
            out.push_back(fmt::format("{} {} {}", to_string(b.network), to_string(b.position),
                                      to_string(b.size)));
    return out;
}

// The words `resolve` accepts after a field, or straight after a class. A word added here also
// needs a branch in `print_resolved`, and one in `set_resolved` if scripts may set it; `image` and
// `plays` can only be read.
bool is_suffix(const std::string& s) {
    return s == "shown" || s == "enabled" || s == "image" || s == "plays" || s == "position" ||
           s == "x" || s == "y" || s == "z";
}

// Keeps empty parts, so "a..b" gives "a", "", "b", and a path without a dot comes back as one
// part. The result therefore has at least one entry, and `resolve` only has to check for a second.
std::vector<std::string> split_dots(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// "name[3]" -> ("name", 3); "name" -> ("name", -1); bad index -> ("", -2).
std::pair<std::string, long> split_index(const std::string& part) {
    const std::size_t open = part.find('[');
    if (open == std::string::npos) return {part, -1};
    // Besides refusing "name[3", this puts a ']' somewhere after the '[', so the length computed
    // on the next line cannot wrap below zero.
    if (part.back() != ']') return {"", -2};
    // For "name[3]" the bracket is at 4 and the size is 7, so one character is taken from position
    // 5: "3".
    auto n = parse_int(part.substr(open + 1, part.size() - open - 2));
    if (!n || *n < 0) return {"", -2};
    return {part.substr(0, open), *n};
}

// A negative `plays()` marks a component that doesn't play. The named component is asked first,
// then the object's components in order, and the first that plays answers; -1 means none does.
int plays_of(GameObject* object, Component* component) {
    if (component && component->plays() >= 0) return component->plays();
    if (!object) return -1;
    for (const auto& c : object->components())
        if (c->plays() >= 0) return c->plays();
    return -1;
}

}  // namespace

std::optional<ScriptRunner::Resolved> ScriptRunner::resolve(const std::string& path,
                                                            std::string& error) {
    const auto parts = split_dots(path);
    if (parts.size() < 2) {
        error = "bad path " + path;
        return std::nullopt;
    }
    Resolved r;
    Engine& engine = host_.engine();
    // May be null when no such controller is live. That is not yet an error, because a static
    // field can be reached without one.
    r.owner = engine.find_component(parts[0]);
    auto [name, index] = split_index(parts[1]);
    if (index == -2) {
        error = "bad index in " + path;
        return std::nullopt;
    }
    // The live controller's own fields come first, so a static with the same name is looked up
    // only when this finds nothing.
    if (r.owner) r.field = r.owner->class_bindings().find_field(r.owner, name);
    if (!r.field) {
        const ClassInfo* info = ClassRegistry::instance().find(parts[0]);
        if (const FieldRef f = info ? info->bindings->find_static_field(name) : FieldRef()) {
            r.field = f;
            // With a static the controller plays no part; clearing it keeps `object()` and
            // `component()` from falling back to it.
            r.owner = nullptr;
        }
    }
    // Index of the first part read as a suffix: 2 for CLASS.FIELD.position, but 1 for
    // CLASS.position, where the second part is no field and the suffix applies to the controller
    // itself.
    std::size_t first_suffix = 2;
    if (!r.field) {
        if (!r.owner) {
            error = ClassRegistry::instance().find(parts[0]) ? "no live " + parts[0]
                                                             : "unknown class " + parts[0];
            return std::nullopt;
        }
        if (!is_suffix(name) || index >= 0) {
            error = parts[0] + " has no field " + name;
            return std::nullopt;
        }
        first_suffix = 1;
    }
    // `index` is -1 when the path had no brackets, and then `element` stays empty and `target()`
    // gives the whole field.
    if (index >= 0) {
        if (!r.field.is_list() || static_cast<std::size_t>(index) >= r.field.size()) {
            error = fmt::format("{}.{} has no entry {}", parts[0], name, index);
            return std::nullopt;
        }
        r.element = r.field.at(static_cast<std::size_t>(index));
    }
    for (std::size_t i = first_suffix; i < parts.size(); ++i) {
        if (!is_suffix(parts[i])) {
            error = "unknown suffix ." + parts[i] + " in " + path;
            return std::nullopt;
        }
        r.suffix.push_back(parts[i]);
    }
    return r;
}

std::optional<std::string> ScriptRunner::print_resolved(Resolved& r, std::string& error) {
    // Without a suffix there is a field to read, since `resolve` accepts a path without a field
    // only when its second part is a suffix.
    if (r.suffix.empty()) return format_value(r.target().get());
    const std::string& s = r.suffix[0];
    GameObject* object = r.object();
    Component* component = r.component();
    auto need_object = [&]() -> bool {
        if (!object) error = "the path names no object";
        return object != nullptr;
    };
    if (s == "shown")
        return need_object() ? std::optional<std::string>(object->shown() ? "shown" : "hidden")
                             : std::nullopt;
    if (s == "enabled") {
        if (!component) {
            error = "the path names no component";
            return std::nullopt;
        }
        return std::string(component->enabled() ? "true" : "false");
    }
    if (s == "image") {
        Image* image = object ? object->get<Image>() : nullptr;
        if (!image) {
            error = "no image there";
            return std::nullopt;
        }
        return image->sprite;
    }
    if (s == "plays") {
        const int n = plays_of(object, r.target() ? r.target().component() : r.owner);
        if (n < 0) {
            error = "nothing there plays";
            return std::nullopt;
        }
        return std::to_string(n);
    }
    // Two kinds of path end here: an object's position, whole or by axis, and an axis of a field
    // that holds a vector. For a position of 1 2.5 3, `position.y` prints "2.5".
    Vec3 v{0.0f};
    if (s == "position") {
        if (!need_object()) return std::nullopt;
        v = object->position();
        if (r.suffix.size() == 1) return format_value(v);
    } else {
        Value value = r.target() ? r.target().get() : Value{};
        if (!std::holds_alternative<Vec3>(value)) {
            error = "not a vector";
            return std::nullopt;
        }
        v = std::get<Vec3>(value);
    }
    // The last suffix names the axis, which covers both `.position.x` and a plain `.x`.
    const std::string& axis = r.suffix.back();
    if (axis == "x") return format_float(v.x);
    if (axis == "y") return format_float(v.y);
    if (axis == "z") return format_float(v.z);
    error = "bad suffix";
    return std::nullopt;
}

// Returning nullopt with `error` untouched means the name is no record, and `read_path` goes on to
// try a class; nullopt with `error` set means a record was named but its path is malformed.
std::optional<std::string> ScriptRunner::read_record(const std::string& path, std::string& error) {
    const std::size_t dot = path.find_first_of(".[");
    const std::string name = path.substr(0, dot);
    std::vector<std::string> entries;
    if (name == "log")
        entries = host_.engine().log().lines();
    else if (name == "events")
        entries = host_.prefs().events();
    else if (name == "ads")
        entries = host_.ads().requests();
    else if (name == "urls")
        entries = host_.device().urls();
    else if (name == "scenes")
        entries = host_.engine().scene_records();
    else if (name == "banners")
        entries = banners_on_screen(host_.ads());
    else
        return std::nullopt;
    const std::string rest = dot == std::string::npos ? "" : path.substr(dot);
    if (rest.empty() || rest == ".count") return std::to_string(entries.size());
    if (rest == ".last") return entries.empty() ? std::string("<none>") : entries.back();
    // The "r" stands in for a name so that `split_index` can parse the rest: "log[2]" leaves
    // "[2]", and "r[2]" gives 2. Text without brackets gives -1 and a bad index -2, and both are
    // refused below.
    auto [unused, index] = split_index("r" + rest);
    (void)unused;
    if (index < 0) {
        error = "bad record path " + path;
        return std::nullopt;
    }
    // Reading past the end is an answer rather than an error, matching `.last` on an empty record.
    if (static_cast<std::size_t>(index) >= entries.size()) return std::string("<none>");
    return entries[static_cast<std::size_t>(index)];
}

std::optional<std::string> ScriptRunner::read_engine_value(const std::string& path) {
    Engine& e = host_.engine();
    if (path == "scene") return fmt::format("{} {}", e.scene()->index(), e.scene()->name());
    if (path == "scene.name") return e.scene()->name();
    if (path == "timescale") return format_float(e.time_scale());
    if (path == "volume") return format_float(e.volume());
    if (path == "targetfps") return std::to_string(e.target_frame_rate());
    if (path == "quit") return std::string(e.quit_requested() ? "true" : "false");
    return std::nullopt;
}

// `error` must be empty on entry: after `read_record` it alone tells "not a record" from "bad
// record path", so old text in it would stop a class path from being resolved. Engine values and
// records are tried before classes and win over a class with the same name.
std::optional<std::string> ScriptRunner::read_path(const std::string& path, std::string& error) {
    if (path.rfind("pref.", 0) == 0) {
        // Everything after the five characters of "pref." is the key, so a key may itself contain
        // dots.
        const std::string key = path.substr(5);
        PrefStore& p = host_.prefs();
        auto kind = p.kind(key);
        if (!kind) return std::string("<none>");
        switch (*kind) {
            case PrefStore::Kind::Int:
                return std::to_string(p.get_int(key));
            case PrefStore::Kind::Float:
                return format_float(p.get_float(key));
            case PrefStore::Kind::String:
                return p.get_string(key);
        }
    }
    if (auto v = read_engine_value(path)) return v;
    if (auto v = read_record(path, error)) return v;
    if (!error.empty()) return std::nullopt;
    auto r = resolve(path, error);
    if (!r) return std::nullopt;
    return print_resolved(*r, error);
}

// Returns an empty string on success, otherwise the message for the failed line.
std::string ScriptRunner::set_resolved(Resolved& r, const std::string& value) {
    GameObject* object = r.object();
    if (!r.suffix.empty()) {
        const std::string& s = r.suffix[0];
        if (s == "shown" && object) {
            if (value != "shown" && value != "hidden") return "expected shown or hidden";
            object->set_shown(value == "shown");
            return {};
        }
        if (s == "enabled" && r.component()) {
            auto b = parse_bool(value);
            if (!b) return "expected true or false";
            r.component()->set_enabled(*b);
            return {};
        }
        if (s == "position" && object && r.suffix.size() == 1) {
            auto v = parse_vec3(value);
            if (!v) return "expected X Y Z";
            object->set_position(*v);
            return {};
        }
        // What remains is setting one axis. The number is parsed before the suffix is judged, so a
        // non-numeric value for `.image` reports "expected a number", not "cannot set".
        const std::string& axis = r.suffix.back();
        auto f = parse_float(value);
        if (!f) return "expected a number";
        const int i = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -1;
        if (i < 0) return "cannot set ." + s;
        if (s == "position" && object) {
            // Reads the whole position, replaces one coordinate and writes it back, leaving the
            // other two as they were.
            Vec3 p = object->position();
            p[i] = *f;
            object->set_position(p);
            return {};
        }
        Value current = r.target() ? r.target().get() : Value{};
        if (!std::holds_alternative<Vec3>(current)) return "not a vector";
        Vec3 v = std::get<Vec3>(current);
        v[i] = *f;
        // The field is set through text, so the vector is written out again: 1 2 3 with y set to 5
        // becomes "1 5 3". `format_float` round-trips, so the untouched axes keep their exact
        // values.
        r.target().set(
            fmt::format("{} {} {}", format_float(v.x), format_float(v.y), format_float(v.z)));
        return {};
    }
    const FieldRef f = r.target();
    if (!f) return "nothing to set";
    // A field that refers to a `Text` component has its displayed words replaced; the reference
    // itself stays as it is.
    if (Text* text = dynamic_cast<Text*>(f.component())) {
        text->text = value;
        return {};
    }
    if (!f.set(value)) {
        // After a refusal, the type the field holds now decides which message explains it.
        const Value current = f.get();
        if (std::holds_alternative<int>(current)) return detail::int_refusal(value);
        if (std::holds_alternative<float>(current)) return detail::float_refusal(value);
        return "cannot set that value: " + echo_text(value);
    }
    return {};
}

}  // namespace br
