// Loading and unloading a level of many props: crates resting on the ground, one step after they
// were added (so every crate holds a contact with the ground), then removed one by one (what
// destroying objects does) or all at once (what a scene unload does). The floor is Bullet alone
// doing the same with the same shapes, without the world's bookkeeping (ids, triggers, waking what
// a removed body held up).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "servers/physics/world.hpp"

namespace {

using br::physics::BodyDesc;
using br::physics::BodyId;
using br::physics::ColliderDesc;
using br::physics::Shape;
using br::physics::World;

constexpr float kHalf = 0.25f;    // a crate half a metre wide
constexpr float kSpacing = 0.6f;  // apart, so each touches only the ground
constexpr float kStep = 1.0f / 50;

glm::vec3 crate_position(int i) {
    const int side = 100;
    return {kSpacing * static_cast<float>(i % side), kHalf,
            kSpacing * static_cast<float>(i / side)};
}

struct WorldLevel {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<BodyId> ids;
};

void load(WorldLevel& level, int props) {
    BodyDesc ground;
    ground.colliders.emplace_back();
    ground.colliders.back().shape = Shape::Plane;
    level.ids.push_back(level.world->add(ground));
    ColliderDesc box;
    box.half_extents = glm::vec3(kHalf);
    for (int i = 0; i < props; ++i) {
        BodyDesc crate;
        crate.colliders = {box};
        crate.mass = 5.0f;
        crate.position = crate_position(i);
        level.ids.push_back(level.world->add(crate));
    }
    level.world->advance(World::kFixedStep);
}

void unload(WorldLevel& level) {
    for (BodyId id : level.ids) level.world->remove(id);
    level.ids.clear();
}

void BM_PropsLoad(benchmark::State& state) {
    for (auto _ : state) {
        WorldLevel level;
        load(level, static_cast<int>(state.range(0)));
        state.PauseTiming();
        unload(level);
        level.world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PropsLoad)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PropsUnload(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        WorldLevel level;
        load(level, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        unload(level);
        state.PauseTiming();
        level.world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PropsUnload)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What a scene unload does when no surviving object holds a body: the world emptied at once.
void BM_PropsUnloadAtOnce(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        WorldLevel level;
        load(level, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        level.world->clear();
        state.PauseTiming();
        level.world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PropsUnloadAtOnce)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor: the same crates in a bare Bullet world.
struct BulletLevel {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btStaticPlaneShape plane{btVector3(0, 1, 0), 0};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    void load(int props) {
        bodies.push_back(std::make_unique<btRigidBody>(0.0f, nullptr, &plane));
        world.addRigidBody(bodies.back().get());
        for (int i = 0; i < props; ++i) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(kHalf, kHalf, kHalf)));
            btVector3 inertia(0, 0, 0);
            shapes.back()->calculateLocalInertia(5.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(5.0f, nullptr, shapes.back().get(),
                                                          inertia);
            const glm::vec3 p = crate_position(i);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
        world.stepSimulation(kStep, 0, kStep);
    }
    void unload() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
        bodies.clear();
        shapes.clear();
    }
};

void BM_PropsLoadBulletAlone(benchmark::State& state) {
    for (auto _ : state) {
        auto level = std::make_unique<BulletLevel>();
        level->load(static_cast<int>(state.range(0)));
        state.PauseTiming();
        level->unload();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PropsLoadBulletAlone)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PropsUnloadBulletAlone(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<BulletLevel>();
        level->load(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        level->unload();
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PropsUnloadBulletAlone)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
