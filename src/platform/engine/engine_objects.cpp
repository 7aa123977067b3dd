// The engine's scene objects: creation, copies of templates, destruction, search and scene loads.
#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_system.hpp"
#include "platform/engine/registry.hpp"
#include "servers/prefs/store.hpp"

namespace br {

// Scene objects are owned by shared pointers in one of two lists, the current scene's or the
// survivors', while parent and child links are raw pointers that own nothing. New objects, whether
// plain, template or copied, enter through adopt, and a child joins the list its parent's survival
// flag selects. Destruction and scene changes have two phases: destroy and load_scene record a
// request, and destroy_marked and apply_pending_load carry it out later. An object that leaves
// gets its components' last steps first, and only then does physics drop its bodies.
GameObject& Engine::adopt(std::shared_ptr<GameObject> object, GameObject* parent) {
    object->engine_ = this;
    GameObject& ref = *object;
    const bool survivor_parent = parent && parent->survives_loads_;
    object->survives_loads_ = survivor_parent;
    (survivor_parent ? survivors_ : scene_->objects()).push_back(std::move(object));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    ref.refresh_live();
    touch_structure();
    return ref;
}

GameObject& Engine::create(const std::string& name, GameObject* parent) {
    return adopt(std::make_shared<GameObject>(name), parent);
}

GameObject& Engine::create_template(const std::string& name, GameObject* parent) {
    GameObject& t = create(name, parent);
    t.template_ = true;
    // create() worked out the live flag before template_ was set, so it has to be recomputed for
    // the template to stop counting as live.
    t.refresh_live();
    return t;
}

namespace {

// Goes parent first, so each copy is created under a parent that already exists. The template flag
// is not carried over, and copies collects source-to-copy pairs for remap_references.
void copy_tree(Engine& engine, const GameObject& source, GameObject* parent,
               std::map<const GameObject*, GameObject*>& copies) {
    GameObject& copy = engine.create(source.name, parent);
    copy.tag = source.tag;
    copy.layer = source.layer;
    copy.local_position = source.local_position;
    copy.local_rotation = source.local_rotation;
    copy.local_scale = source.local_scale;
    copy.set_shown(source.shown());
    copies[&source] = &copy;
    for (const auto& c : source.components()) copy.add_component(c->clone());
    for (const GameObject* child : source.children()) copy_tree(engine, *child, &copy, copies);
}

// References that pointed inside the source tree point at the matching objects of the copy.
void remap_references(const std::map<const GameObject*, GameObject*>& copies) {
    auto remap = [&copies](const FieldRef& f) {
        // A reference to an object outside the source tree has no entry in the map and keeps its
        // target, so copies can share it.
        auto it = copies.find(f.object());
        if (it != copies.end()) f.wire(it->second);
    };
    for (const auto& [source, copy] : copies) {
        (void)source;
        for (const auto& c : copy->components()) {
            for (const auto& binding : c->class_bindings().fields()) {
                const FieldRef field = binding->locate(c.get());
                if (!field.is_list()) {
                    remap(field);
                    continue;
                }
                for (std::size_t i = 0; i < field.size(); ++i) remap(field.at(i));
            }
        }
    }
}

}  // namespace

GameObject& Engine::instantiate(const GameObject& source, Vec3 position, Quat rotation,
                                GameObject* parent) {
    std::map<const GameObject*, GameObject*> copies;
    // building_ stays raised until the references are remapped, and wake_tree runs after it drops,
    // so creation steps see a complete tree wired to itself.
    ++building_;
    copy_tree(*this, source, parent, copies);
    GameObject& root = *copies[&source];
    root.template_ = false;
    root.refresh_live();
    // These are world values, so they replace the copied local position and rotation even under a
    // parent; the local scale stays as copied.
    root.set_position(position);
    root.set_rotation(rotation);
    remap_references(copies);
    --building_;
    wake_tree(root);
    return root;
}

void Engine::destroy(GameObject& object) {
    object.destroy_marked_ = true;
    for (GameObject* c : object.children_) destroy(*c);
    destroy_pending_ = true;
}

// Survival is granted to whole trees: called on a grandchild, it climbs to the root and moves
// root, child and grandchild. Moving only part of a tree would leave links to objects freed by the
// next scene load.
void Engine::dont_destroy_on_load(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->survives_loads_) return;
    auto& objects = scene_->objects();
    std::vector<GameObject*> tree;
    auto gather = [&tree](GameObject* o, auto&& self) -> void {
        tree.push_back(o);
        for (GameObject* c : o->children_) self(c, self);
    };
    gather(root, gather);
    for (GameObject* o : tree) {
        o->survives_loads_ = true;
        auto it = std::find_if(objects.begin(), objects.end(),
                               [o](const auto& p) { return p.get() == o; });
        if (it == objects.end()) continue;
        survivors_.push_back(std::move(*it));
        objects.erase(it);
    }
}

void Engine::release(GameObject& object) {
    release_components(object);
    physics_->forget(object);
}

void Engine::release_components(GameObject& object) {
    for (auto& c : object.components_) {
        if (c->enable_sent_) {
            c->enable_sent_ = false;
            c->on_disable();
        }
        if (c->awoken_) c->on_destroy();
        // Comes after the callbacks, so work they schedule for this component is dropped too.
        scheduler_.stop(c.get());
        scheduler_.cancel_timers(c.get());
    }
}

void Engine::destroy_marked() {
    if (!destroy_pending_) return;
    destroy_pending_ = false;
    for (auto* list : {&scene_->objects(), &survivors_}) {
        // Shared pointers keep the doomed objects alive through their callbacks, and looping over
        // this separate list means a callback that creates objects cannot disturb the loop.
        std::vector<std::shared_ptr<GameObject>> doomed;
        for (auto& o : *list)
            if (o->destroy_marked_) doomed.push_back(o);
        for (auto& o : doomed) {
            release(*o);
            // A doomed parent takes its child list with it; only a parent that stays has to be
            // unlinked from this child.
            if (o->parent_ && !o->parent_->destroy_marked_) {
                auto& s = o->parent_->children_;
                s.erase(std::remove(s.begin(), s.end(), o.get()), s.end());
            }
        }
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [](const auto& o) { return o->destroy_marked_; }),
                    list->end());
    }
}

// Survivors come first, so the searches below that return a single result prefer a survivor to a
// scene object that matches equally.
std::vector<GameObject*> Engine::all_objects() const {
    std::vector<GameObject*> out;
    for (const auto& o : survivors_) out.push_back(o.get());
    for (const auto& o : scene_->objects()) out.push_back(o.get());
    return out;
}

GameObject* Engine::find_with_tag(const std::string& tag) const {
    for (GameObject* o : all_objects())
        if (o->tag == tag && o->live()) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::find_all_with_tag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : all_objects())
        if (o->tag == tag && o->live()) out.push_back(o);
    return out;
}

GameObject* Engine::find(const std::string& name, bool live_only) const {
    for (GameObject* o : all_objects())
        if (o->name == name && !o->template_ && (!live_only || o->live())) return o;
    return nullptr;
}

Component* Engine::find_component(const std::string& class_name) const {
    for (GameObject* o : all_objects()) {
        if (!o->live()) continue;
        if (Component* c = o->component_of_class(class_name)) return c;
    }
    return nullptr;
}

// Checks the index at once but only records it; a later request replaces one that has not been
// applied yet.
void Engine::load_scene(int index) {
    if (!SceneRegistry::instance().find(index)) {
        log_.error(fmt::format("no scene with build index {}", index));
        return;
    }
    pending_load_ = index;
}

void Engine::load_scene(const std::string& name) {
    if (!SceneRegistry::instance().find(name)) {
        log_.error(fmt::format("no scene named \"{}\"", name));
        return;
    }
    pending_load_ = name;
}

void Engine::apply_pending_load() {
    if (!pending_load_) return;
    const SceneInfo* info =
        std::holds_alternative<int>(*pending_load_)
            ? SceneRegistry::instance().find(std::get<int>(*pending_load_))
            : SceneRegistry::instance().find(std::get<std::string>(*pending_load_));
    // Cleared before the old scene's last steps and the new build run, so a load requested from
    // them is kept for the next call.
    pending_load_.reset();
    if (!info) return;
    unload_scene();
    // A scene change is a natural point to be up to date on disk: what the scene left waits no
    // longer for its once-a-second commit.
    if (services_.prefs) services_.prefs->commit();
    scene_ = std::make_unique<Scene>(info->index, info->name);
    ++building_;
    info->build(*this, *scene_);
    --building_;
    scene_records_.push_back(fmt::format("{} {}", info->index, info->name));
    // Copy the list: creation steps may create further objects.
    auto roots = scene_->objects();
    for (auto& o : roots)
        if (!o->parent_) wake_tree(*o);
}

void Engine::unload_scene() {
    // Taken out first, so searches made by the last steps no longer find these objects and
    // anything created there stays out of this loop. The local vector keeps the old objects alive
    // until physics has let go.
    auto objects = std::move(scene_->objects());
    scene_->objects().clear();
    std::vector<GameObject*> leaving;
    for (auto& o : objects) {
        release_components(*o);
        leaving.push_back(o.get());
    }
    // After every component's last step, so none of them finds its body already gone.
    physics_->forget_all(leaving);
}

}  // namespace br
