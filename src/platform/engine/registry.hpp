// Registries of component classes (for scripts and scene content) and of scenes (by build index and
// name).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/bindings.hpp"

namespace br {

class Component;
class Engine;
class Scene;

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    // Fields, operations and statics under their scene names, made once here; statics are
    // reachable whether or not an instance is live.
    const ClassBindings* bindings = nullptr;
    // Puts the class's static members back to their start values; null for a class without any.
    void (*reset_statics)() = nullptr;
};

class ClassRegistry {
public:
    static ClassRegistry& instance();
    bool add(ClassInfo info);
    const ClassInfo* find(const std::string& name) const;
    const std::vector<ClassInfo>& all() const { return classes_; }
    // Every class's statics back to their start values, as a fresh process has them: the one reset
    // tests call between cases.
    void reset_statics() const;

private:
    std::vector<ClassInfo> classes_;
};

template <class T>
bool register_class() {
    ClassInfo info{T::kClassName, [] { return std::make_unique<T>(); }, &bindings_of<T>()};
    if constexpr (requires { T::reset_statics(); }) {
        info.reset_statics = &T::reset_statics;
    }
    return ClassRegistry::instance().add(std::move(info));
}

// Registers a component class at program start: BR_REGISTER_CLASS(Gun);
#define BR_REGISTER_CLASS(T) \
    [[maybe_unused]] static const bool br_class_registered_##T = ::br::register_class<T>()

using SceneBuilder = std::function<void(Engine&, Scene&)>;

struct SceneInfo {
    int index = -1;  // build index; -1 for scenes reached only by name
    std::string name;
    SceneBuilder build;
};

class SceneRegistry {
public:
    static SceneRegistry& instance();
    bool add(SceneInfo info);
    const SceneInfo* find(int index) const;
    const SceneInfo* find(const std::string& name) const;
    const std::vector<SceneInfo>& all() const { return scenes_; }

private:
    std::vector<SceneInfo> scenes_;
};

#define BR_REGISTER_SCENE(id, index, name, fn)                    \
    [[maybe_unused]] static const bool br_scene_registered_##id = \
        ::br::SceneRegistry::instance().add(::br::SceneInfo{index, name, fn})

}  // namespace br
