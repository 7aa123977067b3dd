// Turns a level file's props into scene objects: bottles with real-size colliders and bodies,
// crates, barrels, shelves, tables, targets, the moving props and the scenery.
#pragma once

#include <string>

#include "content/levels.hpp"
#include "platform/engine/engine.hpp"

namespace br {

class complete_failed;

struct BuiltLevel {
    GameObject* root = nullptr;          // hidden; set-up shows the chosen level
    GameObject* stage_marker = nullptr;  // where the player stands, and which way
};

struct LevelBuildContext {
    Engine& engine;
    const GameplayTuning& tuning;
    complete_failed* referee = nullptr;  // for the fail zone
};

BuiltLevel build_level(const LevelBuildContext& ctx, const LevelLayout& layout);
// Whether the level builder knows how to build props of this kind.
bool has_prop_builder(const std::string& type);

// The colour of a bottle by its name (see kBottleNames).
glm::vec4 bottle_color(const std::string& name);

// A counted bottle standing at `position` (its bottom centre).
GameObject& build_bottle(const LevelBuildContext& ctx, GameObject* parent, const std::string& name,
                         Vec3 position, float scale, float mass);
// A broken bottle: shards that fly apart and fall when it appears. Named "<name>_broken".
GameObject& build_broken_bottle(const LevelBuildContext& ctx, GameObject* parent,
                                const std::string& name, bool as_template);
// A broken crate: planks that fly apart and fall.
GameObject& build_broken_crate(const LevelBuildContext& ctx, GameObject* parent, bool as_template);

// Props that move or watch: built in level_content_gadgets.cpp.
void build_turntable(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p);
void build_launcher(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p);
void build_fail_zone(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p);
void build_letter(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p);
void build_figure(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p);
// A bottle prop, with its motion or fragility when the file asks for them.
void build_bottle_prop(const LevelBuildContext& ctx, GameObject& root, const PropLayout& p);

// Shared helpers of the two prop files.
namespace props {
Quat yaw_rotation(float degrees);
GameObject& solid(Engine& e, GameObject* parent, const std::string& name, Vec3 local_position,
                  Vec3 half, Vec3 offset = Vec3(0.0f));
void add_visual(GameObject& o, const std::string& mesh, glm::vec4 color = glm::vec4(1.0f),
                Vec3 size = Vec3(1.0f));
}  // namespace props

}  // namespace br
