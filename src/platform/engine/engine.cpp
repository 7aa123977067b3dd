// The engine's frame loop, time and life-cycle plumbing.
#include "platform/engine/engine.hpp"

#include <stdexcept>

#include "platform/engine/component.hpp"
#include "platform/engine/physics_system.hpp"
#include "platform/media/audio_sink.hpp"
#include "servers/prefs/store.hpp"

namespace br {

const Catalogue& Engine::content() const {
    if (!services_.content) throw std::logic_error("the engine was started without content");
    return *services_.content;
}

Engine::Engine(EngineServices services)
    : services_(services),
      physics_(std::make_unique<PhysicsSystem>(*this)),
      scene_(std::make_unique<Scene>(-1, "")) {}

Engine::~Engine() {
    unload_scene();
    for (auto& o : survivors_) release(*o);
    survivors_.clear();
    if (services_.prefs) services_.prefs->commit();
}

void Engine::frame(float unscaled_dt) {
    ++frame_count_;
    unscaled_dt_ = unscaled_dt;
    dt_ = unscaled_dt * time_scale_;
    time_ += dt_;
    unscaled_time_ += unscaled_dt;
    process_inputs();
    run_starts();
    physics_->step(dt_);
    run_updates();
    scheduler_.run(time_, frame_count_);
    frame_components_.clear();
    end_of_frame();
    axes_.clear();
}

void Engine::process_inputs() {
    auto inputs = std::move(inputs_);
    inputs_.clear();
    for (auto& action : inputs) action();
}

std::vector<Component*> Engine::active_components() const {
    std::vector<Component*> out;
    auto collect = [&out](const std::vector<std::shared_ptr<GameObject>>& objects) {
        for (const auto& o : objects) {
            if (!o->live()) continue;
            for (const auto& c : o->components())
                if (c->enabled()) out.push_back(c.get());
        }
    };
    collect(survivors_);
    collect(scene_->objects());
    return out;
}

// A phase runs on the components active as it begins (one switched on or shown during the phase
// waits for the next one) and checks again at each call, as an earlier one may switch it off. The
// list is gathered once a frame, and again before the update phase only if something was added,
// switched, shown or hidden since. Nothing is freed before the end of the frame, so the pointers
// stay good.
void Engine::collect_active_components() {
    frame_components_.clear();
    for (const auto* list : {&survivors_, &scene_->objects()})
        for (const auto& o : *list) {
            if (!o->live()) continue;
            for (const auto& c : o->components())
                if (c->enabled()) frame_components_.push_back(c.get());
        }
    collected_structure_ = structure_version_;
}

void Engine::run_starts() {
    collect_active_components();
    for (std::size_t i = 0; i < frame_components_.size(); ++i) {
        Component* c = frame_components_[i];
        if (c->started_ || !c->active()) continue;
        c->started_ = true;
        c->start();
    }
}

void Engine::run_updates() {
    if (collected_structure_ != structure_version_) collect_active_components();
    for (std::size_t i = 0; i < frame_components_.size(); ++i) {
        Component* c = frame_components_[i];
        if (c->started_ && c->active()) c->update();
    }
}

void Engine::end_of_frame() {
    destroy_marked();
    apply_pending_load();
    // Progress goes to disk at once, what changes every frame at most once a second.
    if (services_.prefs) services_.prefs->end_frame(unscaled_time_);
}

float Engine::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Engine::app_pause(bool paused) {
    for (Component* c : active_components())
        if (c->active()) c->on_app_pause(paused);
    // Paused or switched away, the app may never come back: save what waits.
    if (paused && services_.prefs) services_.prefs->commit();
}

void Engine::set_time_scale(float scale) {
    time_scale_ = scale < 0.0f ? 0.0f : scale;
    // The pause panel stops time: the countdown's last value is saved as the game stops.
    if (time_scale_ < 0.01f && services_.prefs) services_.prefs->commit();
}

void Engine::set_volume(float v) {
    volume_ = v;
    if (services_.audio) services_.audio->set_volume(v);
}

void Engine::on_component_added(Component& c) {
    if (!building() && c.object().live()) activate(c);
}

void Engine::activate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enable_sent_ && c.object().live()) {
        c.enable_sent_ = true;
        c.on_enable();
    }
}

void Engine::deactivate(Component& c) {
    if (c.enable_sent_) {
        c.enable_sent_ = false;
        c.on_disable();
    }
    scheduler_.stop(&c);
}

void Engine::wake_tree(GameObject& root) {
    if (!root.live() || root.destroy_marked_) return;
    // Index loops: hooks may add children or components while we walk.
    for (std::size_t i = 0; i < root.components_.size(); ++i) activate(*root.components_[i]);
    for (std::size_t i = 0; i < root.children_.size(); ++i) wake_tree(*root.children_[i]);
}

void Engine::on_live_changed(GameObject& root, bool now_live) {
    if (now_live) {
        wake_tree(root);
        return;
    }
    for (std::size_t i = 0; i < root.components_.size(); ++i) deactivate(*root.components_[i]);
    for (std::size_t i = 0; i < root.children_.size(); ++i)
        if (root.children_[i]->shown_) on_live_changed(*root.children_[i], false);
}

void Engine::on_enabled_changed(Component& c) {
    if (!c.object().live()) return;
    if (c.enabled_) {
        activate(c);
    } else if (c.enable_sent_) {
        c.enable_sent_ = false;
        c.on_disable();
    }
}

}  // namespace br
