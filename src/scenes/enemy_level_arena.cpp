// The arenas of the enemy level scene: a fence all round and a few props on the sand.
#include <string>

#include "platform/media/visual.hpp"
#include "scenes/enemy_level_parts.hpp"

namespace br::enemy_scene {

namespace {

constexpr float kFenceSection = 2.0f;

void visual(Engine& e, GameObject& parent, const std::string& name, const std::string& mesh,
            Vec3 at, glm::vec4 color, Vec3 size = Vec3(1.0f), float yaw = 0.0f) {
    GameObject& o = e.create(name, &parent);
    o.local_position = at;
    o.set_local_euler_angles(Vec3(0.0f, yaw, 0.0f));
    Visual& v = o.add<Visual>();
    v.mesh = mesh;
    v.color = color;
    v.size = size;
}

void build_fence(Engine& e, GameObject& root) {
    GameObject& fence = e.create("Fence", &root);
    const glm::vec4 wood{0.55f, 0.38f, 0.22f, 1.0f};
    const int sections = static_cast<int>(2.0f * kArenaHalfSize / kFenceSection);
    for (int i = 0; i < sections; ++i) {
        const float along = -kArenaHalfSize + kFenceSection * (static_cast<float>(i) + 0.5f);
        const std::string n = std::to_string(i);
        visual(e, fence, "North " + n, "fence", {along, 0, kArenaHalfSize}, wood);
        visual(e, fence, "South " + n, "fence", {along, 0, -kArenaHalfSize}, wood);
        visual(e, fence, "East " + n, "fence", {kArenaHalfSize, 0, along}, wood, Vec3(1.0f), 90.0f);
        visual(e, fence, "West " + n, "fence", {-kArenaHalfSize, 0, along}, wood, Vec3(1.0f),
               90.0f);
    }
}

// Props sit in the corners, turned a little differently in every level so the arenas differ.
void build_props(Engine& e, GameObject& root, int level) {
    GameObject& props = e.create("Props", &root);
    const float turn = 25.0f * static_cast<float>(level);
    const glm::vec4 stone{0.55f, 0.52f, 0.48f, 1.0f}, wood{0.62f, 0.45f, 0.26f, 1.0f};
    const glm::vec4 post{0.40f, 0.28f, 0.18f, 1.0f}, barrel{0.50f, 0.32f, 0.18f, 1.0f};
    visual(e, props, "Rock", "rock", {-9.5f, 0, 9.5f}, stone, Vec3(1.3f), turn);
    visual(e, props, "Rock 2", "rock", {9.0f, 0, -9.5f}, stone, Vec3(0.9f), -turn);
    visual(e, props, "Barrel", "barrel", {9.5f, 0, 9.0f}, barrel);
    visual(e, props, "Barrel 2", "barrel", {-9.5f, 0, -8.5f}, barrel);
    visual(e, props, "Crate", "crate", {8.6f, 0, 9.8f}, wood, Vec3(1.6f), turn);
    visual(e, props, "Crate 2", "crate", {-8.6f, 0, -9.6f}, wood, Vec3(1.6f), -turn);
    visual(e, props, "Crate 3", "crate", {-8.8f, 0.8f, -9.6f}, wood, Vec3(1.2f), turn);
    for (int corner = 0; corner < 4; ++corner) {
        const float x = corner % 2 ? kArenaHalfSize : -kArenaHalfSize;
        const float z = corner / 2 ? kArenaHalfSize : -kArenaHalfSize;
        visual(e, props, "Post " + std::to_string(corner), "cylinder", {x, 0.75f, z}, post,
               Vec3(0.35f, 1.5f, 0.35f));
    }
    visual(e, props, "Rail Box", "box", {0, 0.4f, kArenaHalfSize + 1.2f}, post,
           Vec3(4.0f, 0.8f, 0.6f));
}

}  // namespace

// The arena stands on the renderer's own sand, which takes the shadows: a floor of its own at the
// same height would fight it for every pixel and show stripes.
void build_arena(Engine& e, GameObject& root, int level) {
    build_fence(e, root);
    build_props(e, root, level);
}

}  // namespace br::enemy_scene
