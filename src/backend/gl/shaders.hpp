// GLSL bodies of the renderer's shaders (the version header and variant defines are prepended at
// run time). Variants are chosen with defines rather than branches: the software rasteriser runs
// both sides of a branch, so each program only holds the work its pixels need.
#pragma once

namespace br::render::shaders {

// Meshes: one of GROUND (sand), DIFFUSE (matte and wood, lit per vertex), SHINY (metal and
// glossy paint, lit per pixel) or BLENDED (glass, glow, dust).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky: baked once into a cube map (bake), then looked up behind the scene (pass).
extern const char* const kSkyBakeVertex;
extern const char* const kSkyBakeFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The UI: KIND is the shape kind (0 box, 1 star, 2 glyph, 3 triangle, 4 backdrop).
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// The UI layer onto the window: alone (blended over the 3D view), or with WITH_SCENE, stretching
// the scaled 3D view under it in the same pass.
extern const char* const kLayerVertex;
extern const char* const kLayerFragment;

}  // namespace br::render::shaders
