// Class and scene registries, filled by static registration at program start.
#include "platform/engine/registry.hpp"

#include <cstdio>

namespace br {

// Keeps two process-wide lists that registrations append to and find() searches from the front.
// Each registry is built on the first call of its instance(), so static initialisers in different
// source files can register in whatever order they run. add() refuses a duplicate with a line on
// stderr, so the first registration stays. find() returns a pointer into the vector, valid only
// until a later add() makes it grow.
ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::add(ClassInfo info) {
    if (find(info.name)) {
        std::fprintf(stderr, "class %s registered twice\n", info.name.c_str());
        return false;
    }
    classes_.push_back(std::move(info));
    return true;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    for (const auto& c : classes_)
        if (c.name == name) return &c;
    return nullptr;
}

void ClassRegistry::reset_statics() const {
    for (const auto& c : classes_)
        if (c.reset_statics) c.reset_statics();
}

SceneRegistry& SceneRegistry::instance() {
    static SceneRegistry registry;
    return registry;
}

bool SceneRegistry::add(SceneInfo info) {
    for (const auto& s : scenes_) {
        // Only indices from 0 up must differ: two scenes may both carry -1 if their names differ.
        if ((info.index >= 0 && s.index == info.index) || s.name == info.name) {
            std::fprintf(stderr, "scene %d %s registered twice\n", info.index, info.name.c_str());
            return false;
        }
    }
    scenes_.push_back(std::move(info));
    return true;
}

const SceneInfo* SceneRegistry::find(int index) const {
    for (const auto& s : scenes_)
        if (s.index == index) return &s;
    return nullptr;
}

const SceneInfo* SceneRegistry::find(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace br
