// Costs of the physics world: a fixed step with 20 bottles awake or asleep, and one shot's ray.
// Two scenes of 20 awake bottles: the game's worst case (a tight block toppling onto itself, many
// contacts) and the floor (bottles standing apart on flat ground, each touching only the ground);
// flat ground as a static plane, or as the large box it used to be.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "servers/physics/world.hpp"

namespace {

using br::physics::BodyDesc;
using br::physics::BodyId;
using br::physics::ColliderDesc;
using br::physics::Shape;
using br::physics::World;

constexpr int kBottles = 20;
constexpr int kStepsPerDrop = 50;  // a second of falling and toppling: far from sleep

struct BottleScene {
    World world;
    std::vector<BodyId> bottles;
};

BodyDesc bottle_desc() {
    ColliderDesc collider;
    collider.shape = Shape::Cylinder;
    collider.half_extents = {0.04f, 0.12f, 0.04f};
    BodyDesc desc;
    desc.colliders = {collider};
    desc.mass = 0.3f;
    return desc;
}

enum class Layout { Block, Apart };
enum class Ground { Plane, Box };

// Block: a tight 5 x 4 block, leaning so that the bottles fall onto each other. Apart: a 5 x 4 grid
// half a metre apart, dropped upright from a little height.
void drop_bottles(BottleScene& scene, Layout layout) {
    const glm::quat lean = glm::angleAxis(glm::radians(12.0f), glm::normalize(glm::vec3(1, 0, 1)));
    for (int i = 0; i < kBottles; ++i) {
        const float column = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
        const glm::vec3 at =
            layout == Layout::Block
                ? glm::vec3(0.1f * column, 0.4f + 0.05f * static_cast<float>(i % 3), 0.1f * row)
                : glm::vec3(0.5f * column, 0.3f, 0.5f * row);
        const auto id = scene.bottles[static_cast<std::size_t>(i)];
        scene.world.set_pose(id, at, layout == Layout::Block ? lean : glm::quat(1, 0, 0, 0));
        scene.world.set_velocity(id, glm::vec3(0.0f));
    }
}

std::unique_ptr<BottleScene> make_scene(Layout layout = Layout::Block,
                                        Ground kind = Ground::Plane) {
    auto scene = std::make_unique<BottleScene>();
    BodyDesc ground;
    ground.colliders.emplace_back();
    if (kind == Ground::Plane) {
        ground.colliders.back().shape = Shape::Plane;
    } else {
        ground.colliders.back().half_extents = {10.0f, 0.5f, 10.0f};
        ground.position = {0.0f, -0.5f, 0.0f};
    }
    scene->world.add(ground);
    for (int i = 0; i < kBottles; ++i) scene->bottles.push_back(scene->world.add(bottle_desc()));
    drop_bottles(*scene, layout);
    return scene;
}

bool all_awake(const BottleScene& scene) {
    for (BodyId id : scene.bottles) {
        if (!scene.world.awake(id)) return false;
    }
    return true;
}

bool all_asleep(const BottleScene& scene) {
    for (BodyId id : scene.bottles) {
        if (scene.world.awake(id)) return false;
    }
    return true;
}

// Arguments: layout (0 block, 1 apart), ground (0 plane, 1 box).
void BM_Step20Awake(benchmark::State& state) {
    const auto layout = static_cast<Layout>(state.range(0));
    auto scene = make_scene(layout, static_cast<Ground>(state.range(1)));
    int steps = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene->world.advance(World::kFixedStep));
        if (++steps % kStepsPerDrop == 0) {
            state.PauseTiming();
            if (!all_awake(*scene)) state.SkipWithError("a bottle fell asleep mid-measurement");
            drop_bottles(*scene, layout);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Step20Awake)->ArgNames({"apart", "box"})->Args({0, 0})->Args({0, 1})->Args({1, 0});

void BM_StepAsleep(benchmark::State& state) {
    auto scene = make_scene();
    for (int i = 0; i < 20 * 50 && !all_asleep(*scene); ++i)
        scene->world.advance(World::kFixedStep);
    if (!all_asleep(*scene)) state.SkipWithError("the bottles did not come to rest");
    for (auto _ : state) benchmark::DoNotOptimize(scene->world.advance(World::kFixedStep));
}
BENCHMARK(BM_StepAsleep);

// Shots from a camera 5 m back at the bottles, some hitting, some passing between them.
void BM_Raycast(benchmark::State& state) {
    auto scene = make_scene();
    for (int i = 0; i < 100; ++i) scene->world.advance(World::kFixedStep);
    const glm::vec3 eye(0.2f, 1.0f, -5.0f);
    std::vector<glm::vec3> aims;
    for (int i = 0; i < 64; ++i) {
        glm::vec3 target =
            scene->world.position(scene->bottles[static_cast<std::size_t>(i % kBottles)]);
        target.x += 0.02f * static_cast<float>(i % 7 - 3);
        aims.push_back(target - eye);
    }
    const std::uint32_t shot_mask = ~(1u << br::physics::kIgnoreRaycastLayer);
    std::size_t next = 0;
    for (auto _ : state) {
        auto hit = scene->world.raycast(eye, aims[next], 100.0f, shot_mask);
        benchmark::DoNotOptimize(hit);
        next = (next + 1) % aims.size();
    }
}
BENCHMARK(BM_Raycast);

}  // namespace

BENCHMARK_MAIN();
