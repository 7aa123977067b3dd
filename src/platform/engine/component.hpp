// The base of every component and controller, with the life-cycle hooks and when each one runs.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/bindings.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/value.hpp"

namespace br {

class Engine;
class GameObject;
class Collider;

// Hook timing, within the engine's frame (see Engine::frame):
// - awake: once, when the component's object is first live: at scene load (after the whole
//   scene is built), when a hidden object is first shown, or inside the copy of a template.
// - on_enable: right after awake, and whenever the component becomes active again (object
//   shown, component switched on); only while the component's own switch is on.
// - on_disable: when an active component stops being active (hidden, switched off, destroyed).
// - start: once, in the start phase of the first frame in which the component is active.
// - update: every frame while active, after the physics phase.
// - on_trigger_enter: in the physics phase, when a body enters a trigger volume of this object.
// - on_app_pause: when the app is paused (true) or resumed (false), while active.
// - on_destroy: at the end of the frame in which the object was destroyed.
// Timed sequences of a component end when its object is hidden or destroyed.
class Component {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual const char* class_name() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    // Fields and public operations under their scene names, the table of the instance's class
    // (made once, from the class's static `bind`); used by buttons, timers, scripts and copies.
    virtual const ClassBindings& class_bindings() const;
    // How a field that refers to this component prints in scripts (default: its own switch).
    virtual Value script_value() const;
    // Times played since the scene loaded, for sounds, animations and effects; -1 for others.
    virtual int plays() const { return -1; }

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_app_pause(bool /*paused*/) {}
    virtual void on_destroy() {}

    GameObject& object() const { return *object_; }
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Active: switched on and its object live.
    bool active() const { return enabled_ && object_ && object_live(); }
    bool started() const { return started_; }

    // Timed sequences: the first step has already run when this is called.
    void start_routine(const std::string& name, Routine routine);
    void stop_routines();
    // Repeating timer calling the public operation `operation` of this component (by its bound
    // name).
    void invoke_repeating(const std::string& operation, float first_delay, float interval);
    void cancel_invoke();

private:
    friend class GameObject;
    friend class Engine;
    bool object_live() const;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_sent_ = false;
};

// Gives a component class its scene name and copy operation: `class Gun : public Behaviour<Gun>`.
template <class Derived>
class Behaviour : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

#define BR_CLASS_NAME(name_)                                     \
public:                                                          \
    static constexpr const char* kClassName = #name_;            \
    const char* class_name() const override {                    \
        return kClassName;                                       \
    }                                                            \
    const ::br::ClassBindings& class_bindings() const override { \
        return ::br::bindings_of<name_>();                       \
    }

}  // namespace br
