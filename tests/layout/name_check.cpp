// Walks every object of a scene and every table of the catalogue for names that resolve nowhere.
#include "name_check.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "backend/audio/synth.hpp"
#include "backend/gl/art_door.hpp"
#include "content/catalogue.hpp"
#include "enemy_mode/EnemyAI.hpp"
#include "level/Gun.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"
#include "platform/media/visual.hpp"
#include "platform/ui/ui.hpp"

namespace br::layout {
namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool is_mesh(const std::string& name) {
    return listed(render::mesh_names(), name);
}

bool is_clip(const std::string& name) {
    return listed(render::clip_names(), name);
}

// Asks the drawing code itself instead of a name list: the sprite is drawn into a throwaway batch,
// and the result tells whether the name is known. The position and size serve only to make the
// call.
bool is_sprite(const std::string& name) {
    render::UiBatch batch(nullptr);
    return render::draw_sprite(batch, name, {0, 0}, {64, 64}, 0.0f);
}

// Walks up to the root, putting each parent's name in front, so the path reads from the root down.
std::string path_of(const GameObject& object) {
    std::string path = object.name;
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Why a button's binding would do nothing when pressed, or empty when it reaches its handler.
std::string binding_fault(const Binding& b) {
    // The order matters: each step uses what the one before it found, first the target, then its
    // component, then the operation.
    if (!b.target) return "its target is gone";
    Component* c = b.target->component_of_class(b.class_name);
    if (!c) return fmt::format("{} has no {}", b.target->name, b.class_name);
    if (!c->class_bindings().find_op(b.op))
        return fmt::format("{} has no such operation", b.class_name);
    return "";
}

// An object can add several faults, one for each name that does not resolve. Empty mesh, effect,
// sprite, source clip and death clip names count as unset and pass; an empty entry in a gun's clip
// lists is looked up like any other.
void check_object(const GameObject& o, std::vector<std::string>& out) {
    auto fault = [&](const std::string& what) { out.push_back(path_of(o) + ": " + what); };
    if (const Visual* v = o.get<Visual>(); v && !v->mesh.empty() && !is_mesh(v->mesh))
        fault(fmt::format("mesh \"{}\" is in no mesh catalogue", v->mesh));
    // Effects are looked up among the mesh names, as a Visual's mesh is.
    if (const ParticleEffect* p = o.get<ParticleEffect>();
        p && !p->effect.empty() && !is_mesh(p->effect))
        fault(fmt::format("effect \"{}\" is in no mesh catalogue", p->effect));
    if (const AudioSource* s = o.get<AudioSource>(); s && !s->clip.empty() && !is_clip(s->clip))
        fault(fmt::format("clip \"{}\" is in no sound catalogue", s->clip));
    if (const Image* i = o.get<Image>(); i && !i->sprite.empty() && !is_sprite(i->sprite))
        fault(fmt::format("sprite \"{}\" is in no sprite catalogue", i->sprite));
    // Clips that controllers swap into their sound sources as they fire, break bottles and die.
    if (const Gun* g = o.get<Gun>())
        for (const auto* list : {&g->clips, &g->glass_clips})
            for (const std::string& clip : *list)
                if (!is_clip(clip))
                    fault(fmt::format("gun clip \"{}\" is in no sound catalogue", clip));
    if (const EnemyAI* ai = o.get<EnemyAI>(); ai && !ai->Clip.empty() && !is_clip(ai->Clip))
        fault(fmt::format("death clip \"{}\" is in no sound catalogue", ai->Clip));
    if (const Button* b = o.get<Button>())
        for (const Binding& binding : b->bindings)
            if (std::string why = binding_fault(binding); !why.empty())
                fault(fmt::format("button calls {}: {}", binding.name(), why));
}

}  // namespace

std::vector<std::string> unresolved_names(Engine& engine) {
    std::vector<std::string> out;
    // Takes the objects as the engine lists them, with no test for live or enabled, which is how
    // hidden ones get checked.
    for (const GameObject* o : engine.all_objects()) check_object(*o, out);
    // Timers are read from the scheduler, not from the objects, so only calls scheduled at this
    // moment are checked. Each fault is placed on the object whose component owns the timer.
    for (const Scheduler::TimerCall& t : engine.scheduler().timer_calls())
        if (!t.owner->class_bindings().find_op(t.operation))
            out.push_back(fmt::format("{}: timer calls {}.{}: no such operation",
                                      path_of(t.owner->object()), t.owner->class_name(),
                                      t.operation));
    return out;
}

std::vector<std::string> unresolved_catalogue_names(const Catalogue& catalogue) {
    std::vector<std::string> out;
    // The caller does the lookup and passes the result as known; this only words the fault. It
    // captures out by reference, so faults keep table order.
    auto need = [&out](bool known, const std::string& at, const char* what, const std::string& name,
                       const char* catalogue_name) {
        if (!known)
            out.push_back(
                fmt::format("{}: {} \"{}\" is in no {} catalogue", at, what, name, catalogue_name));
    };
    for (std::size_t i = 0; i < catalogue.menu.guns.size(); ++i) {
        const GunCard& g = catalogue.menu.guns[i];
        // The index counts from 0, so guns[2] is the third entry of the table.
        const std::string at = fmt::format("menu.json guns[{}]", i);
        need(is_mesh(g.mesh), at, "mesh", g.mesh, "mesh");
        need(is_sprite(g.icon), at, "sprite", g.icon, "sprite");
        need(is_clip(g.clip), at, "clip", g.clip, "sound");
    }
    for (std::size_t i = 0; i < catalogue.menu.rewards.size(); ++i) {
        const std::string& sprite = catalogue.menu.rewards[i].sprite;
        // A reward day may go without a picture, so an empty sprite passes here; for guns and
        // promos an empty name is looked up like any other.
        need(sprite.empty() || is_sprite(sprite), fmt::format("rewards.json days[{}]", i), "sprite",
             sprite, "sprite");
    }
    for (std::size_t i = 0; i < catalogue.promos.size(); ++i)
        need(is_sprite(catalogue.promos[i].sprite), fmt::format("promos.json promos[{}]", i),
             "sprite", catalogue.promos[i].sprite, "sprite");
    return out;
}

}  // namespace br::layout
