// The engine: scenes, objects, the frame loop, time, and access to the outside services.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scheduler.hpp"

namespace br {

class PrefStore;
class Device;
class AdMediation;
class VideoAds;
class SignIn;
class Analytics;
class AudioSink;
class PhysicsSystem;
struct Catalogue;

struct EngineServices {
    PrefStore* prefs = nullptr;
    Device* device = nullptr;
    AdMediation* ads = nullptr;
    VideoAds* video_ads = nullptr;
    SignIn* signin = nullptr;
    Analytics* analytics = nullptr;
    AudioSink* audio = nullptr;  // null when headless
    // The game's content, read and checked once at start; the host owns it, the engine only carries
    // it to the scene builders and controllers.
    const Catalogue* content = nullptr;
};

class Engine {
public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame, in this order: queued clicks -> start -> physics steps and trigger entries ->
    // update
    // -> timed sequences and repeating timers -> end of frame (destroy what was marked, carry out a
    // requested scene load, commit the preference store).
    void frame(float unscaled_dt);

    // --- scenes
    // Takes effect at the end of the frame; an unknown scene logs an error and changes nothing.
    void load_scene(int index);
    void load_scene(const std::string& name);
    // Carries out a requested load at once (the script runner's `load`, the app's first scene).
    void apply_pending_load();
    const Scene* scene() const { return scene_.get(); }
    bool load_pending() const { return pending_load_.has_value(); }
    // True once a load has been asked for and the object goes with the scene being left: input on
    // it is no longer acted on, so a second press of Next in the same frame cannot skip a level.
    bool leaving(const GameObject& object) const {
        return pending_load_.has_value() && !object.survives_loads();
    }
    const std::vector<std::string>& scene_records() const { return scene_records_; }

    // --- objects
    GameObject& create(const std::string& name, GameObject* parent = nullptr);
    // A template is never live; copies of it are.
    GameObject& create_template(const std::string& name, GameObject* parent = nullptr);
    // Copies the object tree (with its components; references inside the tree point into the copy).
    GameObject& instantiate(const GameObject& source, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Marks the object and its children; they go at the end of the frame.
    void destroy(GameObject& object);
    void dont_destroy_on_load(GameObject& object);
    GameObject* find_with_tag(const std::string& tag) const;  // live objects only
    std::vector<GameObject*> find_all_with_tag(const std::string& tag) const;
    GameObject* find(const std::string& name, bool live_only = false) const;
    std::vector<GameObject*> all_objects() const;
    // First live component of the class (by scene class name).
    Component* find_component(const std::string& class_name) const;
    template <class T>
    T* find_component() const {
        return static_cast<T*>(find_component(T::kClassName));
    }

    // --- time
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    float delta_time() const { return dt_; }
    float unscaled_delta_time() const { return unscaled_dt_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale);
    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
    std::uint64_t frame_count() const { return frame_count_; }

    // --- input (per frame; the window or the script runner sets it)
    float axis(const std::string& name) const;
    void set_axis(const std::string& name, float value) { axes_[name] = value; }
    // Input work to run in the next frame's input phase (the window's taps and keys).
    void queue_input(std::function<void()> action) { inputs_.push_back(std::move(action)); }

    // --- app
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // A host that cannot end its process (a web page shows a goodbye instead) takes the player
    // back into the game.
    void cancel_quit() { quit_requested_ = false; }
    void app_pause(bool paused);
    float volume() const { return volume_; }
    void set_volume(float v);

    // --- services
    Log& log() { return log_; }
    PrefStore& prefs() const { return *services_.prefs; }
    Device& device() const { return *services_.device; }
    AdMediation& ads() const { return *services_.ads; }
    VideoAds& video_ads() const { return *services_.video_ads; }
    SignIn& signin() const { return *services_.signin; }
    Analytics& analytics() const { return *services_.analytics; }
    AudioSink* audio() const { return services_.audio; }
    // Throws std::logic_error when the host gave no catalogue.
    const Catalogue& content() const;
    PhysicsSystem& physics() { return *physics_; }
    Scheduler& scheduler() { return scheduler_; }

    // Life-cycle plumbing used by objects and components.
    void on_component_added(Component& c);
    void on_live_changed(GameObject& root, bool now_live);
    void on_enabled_changed(Component& c);
    bool building() const { return building_ > 0; }
    // Counts changes that can give an object a body or take it away (components added or
    // switched, objects shown, hidden, created or moved to another parent).
    void touch_structure() { ++structure_version_; }
    std::uint64_t structure_version() const { return structure_version_; }

private:
    void process_inputs();
    void collect_active_components();
    void run_starts();
    void run_updates();
    void end_of_frame();
    void destroy_marked();
    void carry_out_load(int index, const std::string& name);
    void unload_scene();
    void wake_tree(GameObject& root);
    void activate(Component& c);
    void deactivate(Component& c);
    void release(GameObject& object);
    // Its components' last steps: disabled, destroyed, their routines and timers stopped.
    void release_components(GameObject& object);
    std::vector<Component*> active_components() const;
    GameObject& adopt(std::shared_ptr<GameObject> object, GameObject* parent);

    EngineServices services_;
    Log log_;
    Scheduler scheduler_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::shared_ptr<GameObject>> survivors_;
    std::optional<std::variant<int, std::string>> pending_load_;
    std::vector<std::string> scene_records_;
    std::vector<std::function<void()>> inputs_;
    std::map<std::string, float> axes_;
    int building_ = 0;
    bool destroy_pending_ = false;
    double time_ = 0.0, unscaled_time_ = 0.0;
    float dt_ = 0.0f, unscaled_dt_ = 0.0f, time_scale_ = 1.0f, volume_ = 1.0f;
    int target_frame_rate_ = 30;
    std::uint64_t frame_count_ = 0;
    std::uint64_t structure_version_ = 0;
    std::vector<Component*> frame_components_;  // the active ones, gathered once a frame
    std::uint64_t collected_structure_ = 0;     // the structure they were gathered for
    bool quit_requested_ = false;
};

}  // namespace br
