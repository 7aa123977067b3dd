// The meshes the game can name, built in code. Sizes are in metres, roughly real.
//
// Origin at the bottom centre: bottle (0.3 m high), bottle_shard, crate (0.5 m cube), crate_plank,
// barrel, shelf (boards at 0.04, 0.54, 1.04, 1.54 m), table (top at 0.8 m), stage (4 x 0.3 x 3 m,
// floor at 0.3 m), fence (2 m section along x), cactus, rock, saloon (front facing -z), turntable
// (disc top at 0.36 m), launcher, target (face towards -z), wooden_letter, figure.
// Centred at the origin: box (1 m cube), sphere (1 m across), cylinder (1 m across, 1 m high),
// capsule (1 m across, 2 m high), plane (1 x 1 m in xz, facing +y), glass_burst.
// At a bottle's foot, round its middle: break_flash.
// On a surface, rising along +z (its normal): impact_puff, glass_dust.
// At the grip, barrel along +z: gun_pistol, gun_heavy_pistol, gun_pump, gun_rifle.
// At the muzzle, pointing along +z: muzzle_flash.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "art/mesh_builder.hpp"
#include "backend/gl/art_door.hpp"

namespace br::render {

// build_mesh(name) and mesh_names() are declared for the back end in backend/gl/art_door.hpp.

// The builders, one per mesh, grouped by file.
MeshData make_bottle();
MeshData make_bottle_shard();
MeshData make_glass_burst();
MeshData make_muzzle_flash();
MeshData make_impact_puff();
MeshData make_break_flash();
MeshData make_glass_dust();
MeshData make_crate();
MeshData make_crate_plank();
MeshData make_barrel();
MeshData make_shelf();
MeshData make_table();
MeshData make_turntable();
MeshData make_launcher();
MeshData make_target();
MeshData make_wooden_letter();
MeshData make_figure();
MeshData make_stage();
MeshData make_fence();
MeshData make_cactus();
MeshData make_rock();
MeshData make_saloon();
MeshData make_gun_pistol();
MeshData make_gun_heavy_pistol();
MeshData make_gun_pump();
MeshData make_gun_rifle();
MeshData make_unit_box();
MeshData make_unit_sphere();
MeshData make_unit_cylinder();
MeshData make_unit_capsule();
MeshData make_unit_plane();

}  // namespace br::render
