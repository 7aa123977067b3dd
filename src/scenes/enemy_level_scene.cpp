// The enemy level scene "Scene 01": five level set-ups side by side, the player, its camera and
// screen.
#include <cmath>
#include <string>

#include "enemy_mode/EnemiesControl.hpp"
#include "enemy_mode/EnemyAI.hpp"
#include "enemy_mode/Levelmanager.hpp"
#include "enemy_mode/ListOfEnemies.hpp"
#include "enemy_mode/ObjectLevelController.hpp"
#include "enemy_mode/character/figure.hpp"
#include "enemy_mode/character/follow_camera.hpp"
#include "enemy_mode/character/player_character.hpp"
#include "enemy_mode/level_tags.hpp"
#include "enemy_mode/no_top_banner.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"
#include "platform/media/visual.hpp"
#include "scenes/enemy_level_parts.hpp"
#include "scenes/scene_list.hpp"

namespace br::enemy_scene {

namespace {

constexpr int kLevels = 5;
constexpr float kEnemyRing = 8.0f;      // enemies start this far ahead of the level root
constexpr float kEnemySpread = 120.0f;  // degrees of the arc they stand on
constexpr float kStartPointBack = 6.0f;

// Each level's gang wears its own colours: shirt and hat.
struct Gang {
    glm::vec4 shirt, hat;
};
constexpr Gang kGangs[] = {
    {{0.78f, 0.20f, 0.16f, 1.0f}, {0.36f, 0.22f, 0.12f, 1.0f}},  // red shirts, brown hats
    {{0.22f, 0.55f, 0.25f, 1.0f}, {0.12f, 0.12f, 0.12f, 1.0f}},  // green, black
    {{0.50f, 0.25f, 0.62f, 1.0f}, {0.45f, 0.45f, 0.48f, 1.0f}},  // purple, grey
    {{0.16f, 0.16f, 0.18f, 1.0f}, {0.08f, 0.08f, 0.08f, 1.0f}},  // black, black
    {{0.86f, 0.66f, 0.18f, 1.0f}, {0.92f, 0.9f, 0.84f, 1.0f}},   // gold, white
};

FigureLook gang_look(int level, int index) {
    const Gang& g = kGangs[(level - 1) % 5];
    // A little lighter or darker per man, so a gang is not a row of copies.
    const float shade = 0.9f + 0.1f * static_cast<float>(index % 3);
    FigureLook look;
    look.shirt = glm::vec4(glm::vec3(g.shirt) * shade, 1.0f);
    look.hat = g.hat;
    return look;
}

// A figure 1.9 m tall on the character's feet, with its hit puff and hit sound.
void dress_character(Engine& e, GameObject& o, Character& c, const FigureLook& look) {
    c.figure = &Figure::build(e, o, look);
    GameObject& puff = e.create("Hit Puff", &o);
    puff.local_position = Vec3(0.0f, 1.2f, 0.0f);
    auto& effect = puff.add<ParticleEffect>();
    effect.effect = "impact_puff";
    c.hit_effect = &effect;
    GameObject& sound = e.create("Hit Sound", &o);
    auto& hit = sound.add<AudioSource>();
    hit.clip = "punch";
    c.hit_sound = &hit;
}

void add_enemy(Engine& e, GameObject& root, int level, int index, int count) {
    GameObject& o = e.create("Enemy " + std::to_string(index + 1), &root);
    const float spread = count > 1 ? kEnemySpread / static_cast<float>(count - 1) : 0.0f;
    const float first = count > 1 ? -kEnemySpread * 0.5f : 0.0f;
    const float angle = glm::radians(first + spread * static_cast<float>(index));
    o.local_position = Vec3(kEnemyRing * std::sin(angle), 0.0f, kEnemyRing * std::cos(angle));
    o.set_local_euler_angles(Vec3(0.0f, 180.0f + glm::degrees(angle), 0.0f));
    auto& ai = o.add<EnemyAI>();
    auto& death = o.add<AudioSource>();
    ai.Audio = &death;
    ai.Clip = "wood_break";
    // Later levels send slightly quicker fighters.
    ai.move_speed += 0.15f * static_cast<float>(level - 1);
    dress_character(e, o, ai, gang_look(level, index));
    root.get<ListOfEnemies>()->List_of_enemies.push_back(o.ref());
}

GameObject& add_level(Engine& e, int level) {
    GameObject& root = e.create("Level " + std::to_string(level));
    root.tag = level_tag(level);
    root.local_position = Vec3(kLevelSpacing * static_cast<float>(level - 1), 0.0f, 0.0f);
    root.add<ListOfEnemies>();
    root.add<EnemiesControl>();
    build_arena(e, root, level);
    const int enemies = level + 1;
    for (int i = 0; i < enemies; ++i) add_enemy(e, root, level, i, enemies);
    // Every set-up starts shown; the level manager hides all but the chosen one before its first
    // frame.
    return root;
}

GameObject& add_start_point(Engine& e, const GameObject& level_root, int level) {
    GameObject& point = e.create("Start Point " + std::to_string(level));
    point.local_position = level_root.local_position + Vec3(0.0f, 0.0f, -kStartPointBack);
    Visual& pad = point.add<Visual>();
    pad.mesh = "cylinder";
    pad.color = {0.30f, 0.75f, 0.25f, 1.0f};
    pad.size = Vec3(1.4f, 0.04f, 1.4f);
    return point;
}

GameObject& add_player(Engine& e, const Hud& hud) {
    GameObject& player = e.create("Player");
    player.tag = "Player";
    auto& character = player.add<PlayerCharacter>();
    character.health_text = hud.health;
    character.arena_half_size = kArenaHalfSize - 1.0f;
    FigureLook sheriff;
    sheriff.shirt = {0.20f, 0.42f, 0.88f, 1.0f};
    sheriff.trousers = {0.16f, 0.2f, 0.32f, 1.0f};
    sheriff.hat = {0.9f, 0.82f, 0.62f, 1.0f};
    dress_character(e, player, character, sheriff);
    hud.attack->bind(player.ref(), "PlayerCharacter", "attack");
    return player;
}

void build_enemy_level(Engine& engine, Scene&) {
    GameObject& managers = engine.create("Level Managers");
    auto& levels = managers.add<Levelmanager>();
    auto& starts = managers.add<ObjectLevelController>();
    managers.add<no_top_banner>();
    const Hud hud = build_hud(engine);
    GameObject& player = add_player(engine, hud);
    levels.Player = starts.PlayerPosition = player.ref();
    for (int level = 1; level <= kLevels; ++level) {
        GameObject& root = add_level(engine, level);
        levels.List_of_Levels.push_back(root.ref());
        starts.PlayerStartPoints.push_back(add_start_point(engine, root, level).ref());
    }
    GameObject& camera = engine.create("Main Camera");
    camera.add<Camera>().fov = 55.0f;
    camera.add<FollowCamera>().target = player.ref();
}

}  // namespace

BR_REGISTER_SCENE(enemy_level, scene_list::kEnemyLevel.index, scene_list::kEnemyLevel.name,
                  build_enemy_level);

}  // namespace br::enemy_scene
