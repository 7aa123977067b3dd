// Cost of the gameplay scene headless: one frame of the heaviest level with every body awake, and
// one shot that breaks a bottle (ray, broken model, glass burst, counters, keys).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/host.hpp"
#include "level/Gun.hpp"
#include "level/complete_failed.hpp"
#include "level/level_loading.hpp"
#include "level/pause_resume.hpp"
#include "level_in_play.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"
#include "progress/keys.hpp"

namespace {

// Level 20 has the most bodies that move: thirteen bottles on shelves, crates and barrels.
constexpr int kHeaviestLevel = 20;
constexpr float kFrame = 1.0f / 60.0f;

struct Level {
    std::unique_ptr<br::Host> host;
    br::Engine& engine() { return host->engine(); }
};

Level play_level(int n) {
    Level level{level_in_play(n, kFrame)};
    br::Engine& e = level.engine();
    for (int i = 1; i < 60; ++i) e.frame(kFrame);
    return level;
}

br::GameObject* nearest_bottle(br::Engine& e, br::Vec3 eye) {
    br::GameObject* best = nullptr;
    for (br::GameObject* o : e.all_objects()) {
        const std::string& n = o->name;
        const bool bottle = n == "GB" || n == "RB" || n == "OB" || n == "YB" || n == "BB";
        if (!bottle || !o->live() || o->destroyed()) continue;
        if (!best || glm::length(o->position() - eye) < glm::length(best->position() - eye))
            best = o;
    }
    return best;
}

// The bodies of live objects, found again whenever the scene's structure changed.
class Waker {
public:
    void wake(br::Engine& e) {
        if (!seen_ || *seen_ != e.structure_version()) {
            bodies_.clear();
            for (br::GameObject* o : e.all_objects())
                if (br::RigidBody* body = o->live() ? o->get<br::RigidBody>() : nullptr)
                    bodies_.push_back(body);
            seen_ = e.structure_version();
        }
        for (br::RigidBody* body : bodies_) body->set_velocity(body->velocity());
    }

private:
    std::vector<br::RigidBody*> bodies_;
    std::optional<std::uint64_t> seen_;
};

void BM_GameplayFrame(benchmark::State& state) {
    Level level = play_level(kHeaviestLevel);
    br::Engine& e = level.engine();
    const br::physics::World& world = e.physics().world();
    const double solver_before = world.stepping_seconds();
    Waker waker;
    std::chrono::steady_clock::duration in_frames{};
    for (auto _ : state) {
        waker.wake(e);
        br::complete_failed::timeleft = 90.0f;  // keep the level running however long we measure
        const auto start = std::chrono::steady_clock::now();
        e.frame(kFrame);
        in_frames += std::chrono::steady_clock::now() - start;
    }
    // Everything in the frame but the solver (engine, controllers, the scene's physics bridge) as
    // a share of the solver's own time in the same frames.
    const double total = std::chrono::duration<double>(in_frames).count();
    const double solver = world.stepping_seconds() - solver_before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["solver_us"] = solver > 0 ? 1e6 * solver / frames : 0;
    state.counters["engine_share"] = solver > 0 ? (total - solver) / solver : 0;
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

// A shot at the nearest bottle; the level is set up again (untimed) when its bottles run out.
void BM_ShotBreakingABottle(benchmark::State& state) {
    Level level = play_level(kHeaviestLevel);
    for (auto _ : state) {
        state.PauseTiming();
        br::Gun* gun = level.engine().find_component<br::Gun>();
        br::GameObject& camera = gun->fpsCam->object();
        br::GameObject* bottle = nearest_bottle(level.engine(), camera.position());
        if (!bottle) {
            level = play_level(kHeaviestLevel);
            gun = level.engine().find_component<br::Gun>();
            bottle = nearest_bottle(level.engine(), gun->fpsCam->object().position());
        }
        br::GameObject& cam = gun->fpsCam->object();
        const br::Vec3 centre = bottle->position() + br::Vec3(0, 0.15f, 0);
        cam.set_rotation(br::look_rotation(centre - cam.position()));
        br::complete_failed::temp = true;  // the outcome is not what is measured here
        state.ResumeTiming();
        gun->shoot();
        state.PauseTiming();
        level.engine().frame(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShotBreakingABottle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
