// The kinds of prop a level file may place: the fields each takes, and the sizes of the props whose
// meshes and colliders must agree (the art builds its meshes from these numbers, the level builder
// its colliders). The builder of each kind is in scenes/level_content_build.cpp.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

namespace br {

// The bottles' names: green, red, orange, yellow, blue.
inline constexpr std::array<const char*, 5> kBottleNames{"GB", "RB", "OB", "YB", "BB"};
bool is_bottle_name(const std::string& name);

struct PropKind {
    std::string type;
    std::set<std::string> required;  // besides "type"
    std::set<std::string> optional;
};

// Every kind, in the order LEVELS.md lists them.
const std::vector<PropKind>& prop_kinds();
// Null for a type no kind has.
const PropKind* find_prop_kind(const std::string& type);

// Metres; every mesh's origin is at its bottom centre.
namespace prop_size {
inline constexpr float kCrate = 0.5f;  // a cube
inline constexpr float kBarrelRadius = 0.29f, kBarrelHeight = 0.9f;
inline constexpr float kShelfWidth = 1.2f, kShelfHeight = 1.6f, kShelfDepth = 0.35f;
inline constexpr float kShelfBoard = 0.04f;
inline constexpr float kTableWidth = 1.2f, kTableDepth = 0.7f, kTableHeight = 0.8f;
inline constexpr float kTargetCentre = 0.85f, kTargetHalf = 0.32f;
inline constexpr float kStageHeight = 0.3f;
// A turntable's disc: its bottles stand on its top.
inline constexpr float kTurntableTop = 0.36f, kTurntableRadius = 0.62f;
// Where a launcher holds the bottle it throws next: above its frame, bottom of the bottle.
inline constexpr float kLauncherCup = 0.95f;
}  // namespace prop_size

}  // namespace br
