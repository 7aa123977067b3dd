// The table of prop kinds.
#include "content/prop_kinds.hpp"

namespace br {

// Two lookups by exact, case-sensitive match: a name against the bottle names, and a prop type
// against a table of the fields it takes. The table is built on the first call and kept until the
// program ends, so a pointer from find_prop_kind stays valid and is not the caller's to free.
bool is_bottle_name(const std::string& name) {
    for (const char* bottle : kBottleNames)
        if (name == bottle) return true;
    return false;
}

const std::vector<PropKind>& prop_kinds() {
    // Each row is type, required fields, optional fields: a bottle needs a name, a crate does not,
    // and fail_zone takes nothing optional.
    static const std::vector<PropKind> kinds{
        {"bottle", {"name", "position"}, {"scale", "motion", "fragile"}},
        {"crate", {"position"}, {"yaw", "scale"}},
        {"barrel", {"position"}, {"yaw", "loose"}},
        {"shelf", {"position"}, {"yaw"}},
        {"table", {"position"}, {"yaw"}},
        {"target", {"position"}, {"yaw", "loose"}},
        {"turntable", {"position", "bottles"}, {"yaw"}},
        {"launcher", {"position", "bottles", "spare", "catch_zones"}, {"yaw"}},
        {"fail_zone", {"position", "size"}, {}},
        {"letter", {"name", "position"}, {"yaw"}},
        {"figure", {"position"}, {"yaw"}},
        {"fence", {"position"}, {"yaw", "scale"}},
        {"cactus", {"position"}, {"yaw", "scale"}},
        {"rock", {"position"}, {"yaw", "scale"}},
        {"saloon", {"position"}, {"yaw", "scale"}},
    };
    return kinds;
}

const PropKind* find_prop_kind(const std::string& type) {
    for (const PropKind& kind : prop_kinds())
        if (kind.type == type) return &kind;
    return nullptr;
}

}  // namespace br
