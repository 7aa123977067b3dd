// The gameplay content: the twenty level files, the mission texts and the tuning, read and
// checked so that a broken file stops the game at start instead of giving an unwinnable level.
#pragma once

#include <cstddef>

#include <string>
#include <vector>

#include "content/level_table.hpp"
#include "platform/engine/math.hpp"

namespace br {

// A bottle standing on a turntable: where on the disc it stands.
struct RingBottle {
    std::string name;
    float angle = 0.0f;   // degrees round the disc
    float radius = 0.0f;  // metres from the disc's centre
};

// A box-shaped trigger volume: centre and full size.
struct Zone {
    Vec3 position{0.0f};
    Vec3 size{1.0f};
};

// One entry of a level's "props" list. Which fields matter depends on `type`.
struct PropLayout {
    std::string type;
    std::string name;  // bottles: one of kBottleNames; letters: the letter
    Vec3 position{0.0f};
    float yaw = 0.0f;
    float scale = 1.0f;
    bool loose = false;               // barrels and targets: a rigid body the shots push about
    bool motion = false;              // bottles: moved (+1, 0, +1) before the first frame
    bool fragile = false;             // bottles: smashed by anything falling onto them
    std::vector<RingBottle> ring;     // turntable
    std::vector<std::string> thrown;  // launcher: its ten bottles, in throwing order
    int spare = 0;                    // launcher: how many of them may be missed
    std::vector<Zone> catch_zones;    // launcher
    Vec3 size{1.0f};                  // fail zone
};

struct LevelLayout {
    int number = 0;
    std::string file;
    Vec3 stage{0.0f};  // where the player stands (top of the stage platform)
    float stage_yaw = 0.0f;
    std::vector<PropLayout> props;
    // Bottles a win needs: standing and turntable bottles, plus thrown ones beyond the spares.
    int counted_bottles() const;
};

// Numbers that set the feel of the level: look speed, gun, bottle physics, the broken pieces.
struct GameplayTuning {
    float eye_height = 1.6f;
    float sensitivityX = 15.0f, sensitivityY = 15.0f, minimumY = -60.0f, maximumY = 60.0f;
    float fov = 60.0f;         // the camera's vertical field of view, degrees
    float start_pitch = 0.0f;  // degrees the view starts tilted down, toward the props

    float damage = 10.0f, range = 100.0f, impactForce = 30.0f;
    float bottle_radius = 0.038f, bottle_height = 0.3f, bottle_mass = 0.4f, thrown_mass = 1.0f;
    int shards = 7;
    float shard_mass = 0.03f, shard_speed = 2.5f, shard_lift = 2.0f;
    float shard_toward_view = 0.0f;  // metres per second of the shards' throw toward the shooter
    int planks = 6;
    float plank_mass = 0.3f, plank_speed = 1.5f, plank_lift = 2.5f;
    std::string RemoteStageCheck = "level_0";
    int RemoteBulletAdd = 0;
};

// The most props one level may hold: the fullest level has a few dozen, and each prop is a body
// or more that every frame and every scene change pays for.
constexpr std::size_t kMaxPropsPerLevel = 200;
// content/levels/level_N.json, checked against the level table and the gun's reach (from `tuning`);
// throws ContentError naming the file, the level and the field.
LevelLayout load_level_layout(int level, const GameplayTuning& tuning);
// content/missions.json: one mission text per level.
std::vector<std::string> load_missions();
// content/gameplay.json.
GameplayTuning load_tuning();
// Reads and checks every gameplay content file (the catalogue does this once at program start).
void validate_level_content();

}  // namespace br
