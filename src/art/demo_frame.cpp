// The sample range: a stage, tables, crates, barrels, a shelf and a turntable full of bottles,
// the saloon behind, a pistol in hand and the shooting HUD.
#include "art/demo_frame.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace br::render {

namespace {

// Builds one fixed picture of a shooting range by appending mesh instances and UI items to a
// Frame. The camera is set before the helpers run, because the pistol is placed from the camera's
// position and rotation, and the muzzle flash from the pistol. The small builders at the end turn
// positions, sizes and names into the records that the helpers push. Time only affects the
// turntable and the bottles on it, so the same time gives the same frame.
const glm::vec4 kGreen{0.25f, 0.75f, 0.3f, 1.0f}, kRed{0.9f, 0.22f, 0.18f, 1.0f};
const glm::vec4 kOrange{1.0f, 0.55f, 0.12f, 1.0f}, kYellow{1.0f, 0.85f, 0.2f, 1.0f};
const glm::vec4 kBlue{0.25f, 0.5f, 0.95f, 1.0f};

// Bottle i stands i steps from `left`, turned 40 degrees more than the one before. The colours
// wrap after five: a row of four from colour 3 is yellow, blue, green, red. `first_color` must not
// be negative, or the index falls outside the array.
void add_bottles(Frame& f, glm::vec3 left, glm::vec3 step, int count, int first_color) {
    const glm::vec4 colors[5] = {kGreen, kRed, kOrange, kYellow, kBlue};
    for (int i = 0; i < count; ++i) {
        f.meshes.push_back(place("bottle", left + step * static_cast<float>(i),
                                 static_cast<float>(i) * 40.0f, 1.0f,
                                 colors[(first_color + i) % 5]));
    }
}

void add_props(Frame& f, float time) {
    f.meshes.push_back(place("stage", {0, 0, 0.9f}));
    f.meshes.push_back(place("table", {-1.25f, 0, 4.7f}, 5.0f));
    add_bottles(f, {-1.65f, 0.8f, 4.65f}, {0.4f, 0, 0.02f}, 3, 0);
    f.meshes.push_back(place("crate", {0.75f, 0, 6.0f}, 8.0f));
    f.meshes.push_back(place("crate", {1.3f, 0, 6.1f}, -6.0f));
    // The third crate sits at height 0.5, about midway between the two below it (x 0.75 and 1.3),
    // so the bottles on it stand at height 1.0.
    f.meshes.push_back(place("crate", {1.02f, 0.5f, 6.05f}, 3.0f));
    add_bottles(f, {0.6f, 0.5f, 5.9f}, {}, 1, 3);
    add_bottles(f, {0.9f, 1.0f, 6.0f}, {0.24f, 0, 0.0f}, 2, 1);
    f.meshes.push_back(place("barrel", {2.2f, 0, 5.2f}));
    add_bottles(f, {2.2f, 0.9f, 5.2f}, {}, 1, 4);
    f.meshes.push_back(place("shelf", {0.1f, 0, 10.0f}, -4.0f));
    // The rows stand at heights 0.04, 0.54, 1.04 and 1.54. The lowest holds two bottles and the
    // others four, and passing the row as the first colour makes each row start with a different
    // one.
    for (int row = 0; row < 4; ++row) {
        add_bottles(f, {-0.3f, 0.04f + 0.5f * row, 10.0f}, {0.27f, 0, 0.0f}, row == 0 ? 2 : 4, row);
    }
    f.meshes.push_back(place("turntable", {-1.6f, 0, 8.4f}, time * 40.0f));
    for (int i = 0; i < 3; ++i) {
        // Three places 120 degrees apart on a circle of radius 0.4 around the turntable's centre:
        // 30, 150 and 270 degrees at time 0. At 40 degrees a second a full turn takes 9 seconds.
        const float a = glm::radians(time * 40.0f + 120.0f * i + 30.0f);
        add_bottles(f, glm::vec3(-1.6f + 0.4f * std::cos(a), 0.36f, 8.4f + 0.4f * std::sin(a)), {},
                    1, i + 2);
    }
    f.meshes.push_back(place("launcher", {2.7f, 0, 9.2f}, -35.0f));
    f.meshes.push_back(place("target", {1.9f, 0, 11.8f}, -8.0f));
    f.meshes.push_back(place("figure", {-3.1f, 0, 12.5f}, 15.0f));
    f.meshes.push_back(place("wooden_letter", {1.9f, 0, 7.8f}, -15.0f));
    f.meshes.push_back(place("rock", {4.3f, 0, 13.0f}, 30.0f, 1.1f));
    f.meshes.push_back(place("rock", {-4.6f, 0, 14.5f}, 100.0f, 1.4f));
    for (float x : {-7.0f, -5.0f, -3.0f, -1.0f, 1.0f, 3.0f, 5.0f, 7.0f}) {
        f.meshes.push_back(place("fence", {x, 0, 14.0f}, 0.0f));
    }
    f.meshes.push_back(place("cactus", {-4.2f, 0, 15.5f}, 20.0f));
    f.meshes.push_back(place("cactus", {5.6f, 0, 19.0f}, -60.0f, 1.3f));
    f.meshes.push_back(place("cactus", {-7.5f, 0, 26.0f}, 80.0f, 1.5f));
    f.meshes.push_back(place("saloon", {1.0f, 0, 23.0f}, -4.0f));
}

void add_effects(Frame& f) {
    // One bottle on the crates has just been hit.
    f.meshes.push_back(place("glass_burst", {1.62f, 1.15f, 6.0f}, 0.0f, 1.2f, kGreen));
    // The shards run from x 1.45 to 1.77 in steps of 0.08, while the remainder by 3 staggers their
    // heights as 1.05, 1.10, 1.15, 1.05, 1.10.
    for (int i = 0; i < 5; ++i) {
        MeshInstance shard =
            place("bottle_shard", {1.45f + 0.08f * i, 1.05f + 0.05f * (i % 3), 5.95f}, 70.0f * i,
                  1.0f, kGreen);
        // The turn is multiplied on the right, so each shard tips about its own x axis and stays
        // where it was placed.
        shard.model = glm::rotate(shard.model, glm::radians(35.0f * i), glm::vec3(1, 0, 0));
        f.meshes.push_back(shard);
    }
    f.meshes.push_back(place("impact_puff", {0.2f, 0.12f, 6.6f}, 0.0f, 1.5f));
}

void add_gun(Frame& f) {
    const glm::quat rot = f.camera.rotation;
    // The offset is given in the camera's axes and turned into world axes, so the pistol keeps its
    // place in the view whichever way the camera looks.
    const glm::vec3 offset = rot * glm::vec3(0.11f, -0.15f, 0.46f);
    MeshInstance gun;
    gun.mesh = "gun_pistol";
    // Read from the right: the three small turns tilt the pistol about its own origin, the
    // camera's rotation then aims it, and the translation comes last so that no turn moves it off
    // its spot.
    gun.model = glm::translate(glm::mat4(1.0f), f.camera.position + offset) * glm::mat4_cast(rot) *
                glm::rotate(glm::mat4(1.0f), glm::radians(-4.0f), glm::vec3(0, 1, 0)) *
                glm::rotate(glm::mat4(1.0f), glm::radians(-3.0f), glm::vec3(1, 0, 0)) *
                glm::rotate(glm::mat4(1.0f), glm::radians(-8.0f), glm::vec3(0, 0, 1));
    f.meshes.push_back(gun);
    // The shot that just left it.
    MeshInstance flash;
    flash.mesh = "muzzle_flash";
    // Starting from the pistol's matrix keeps the flash on the pistol when the camera moves. The
    // scale stands to the right of the offset, so it shrinks the flash without pulling it closer.
    flash.model = gun.model * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.08f, 0.165f)) *
                  glm::scale(glm::mat4(1.0f), glm::vec3(0.55f));
    f.meshes.push_back(flash);
}

void add_hud(Frame& f) {
    UiItem coins = ui_item(UiKind::Panel, {190, 150}, {300, 100}, "panel");
    coins.corner = 50;
    f.ui.push_back(coins);
    f.ui.push_back(ui_item(UiKind::Image, {95, 150}, {86, 86}, "coin"));
    UiItem coin_text = ui_item(UiKind::Text, {215, 150}, {170, 80}, "", "1,250", 52);
    coin_text.color = {1.0f, 0.9f, 0.5f, 1.0f};
    f.ui.push_back(coin_text);
    f.ui.push_back(ui_item(UiKind::Text, {540, 130}, {500, 90}, "", "LEVEL 7", 76));
    for (int i = 0; i < 3; ++i) {
        f.ui.push_back(ui_item(UiKind::Image, {460.0f + 80.0f * i, 215}, {72, 72},
                               i < 2 ? "star" : "star_empty"));
    }
    f.ui.push_back(ui_item(UiKind::Button, {975, 150}, {130, 130}, "pause"));
    UiItem bottles = ui_item(UiKind::Text, {60, 300}, {500, 70}, "", "Bottles  9 / 14", 46);
    bottles.align = -1;
    // This replaces the 60 given above: the box, 500 wide, now spans x 40 to 540 and meets the
    // timer's box, which spans 540 to 1040.
    bottles.center.x = 290;
    f.ui.push_back(bottles);
    UiItem timer = ui_item(UiKind::Text, {790, 300}, {500, 70}, "", "0:42", 52);
    timer.align = 1;
    timer.color = {1.0f, 0.85f, 0.35f, 1.0f};
    f.ui.push_back(timer);
    f.ui.push_back(ui_item(UiKind::Image, {540, 960}, {96, 96}, "crosshair"));
    f.ui.push_back(ui_item(UiKind::Button, {870, 1560}, {270, 270}, "fire"));
    f.ui.push_back(ui_item(UiKind::Text, {870, 1395}, {200, 60}, "", "6 / 6", 44));
    UiItem swap = ui_item(UiKind::Button, {170, 1590}, {240, 140}, "", "SWAP", 50);
    swap.color = {0.25f, 0.55f, 0.95f, 1.0f};
    swap.corner = 36;
    f.ui.push_back(swap);
    f.banners.push_back("bottom standard");
}

}  // namespace

MeshInstance place(const std::string& mesh, glm::vec3 pos, float yaw_deg, float scale,
                   glm::vec4 color) {
    MeshInstance m;
    m.mesh = mesh;
    // Scale acts first, then the turn, then the move, so `pos` is where the mesh's origin ends up,
    // neither scaled nor turned.
    m.model = glm::translate(glm::mat4(1.0f), pos) *
              glm::rotate(glm::mat4(1.0f), glm::radians(yaw_deg), glm::vec3(0, 1, 0)) *
              glm::scale(glm::mat4(1.0f), glm::vec3(scale));
    m.color = color;
    return m;
}

UiItem ui_item(UiKind kind, glm::vec2 center, glm::vec2 size, const std::string& sprite,
               const std::string& text, float font_px) {
    UiItem item;
    item.kind = kind;
    item.center = center;
    item.size = size;
    item.sprite = sprite;
    item.text = text;
    item.font_px = font_px;
    return item;
}

Frame demo_range_frame(float time) {
    Frame f;
    f.camera.position = {0.0f, 1.95f, -0.6f};
    // A positive turn about x tips a view along +z downwards, here to about (0, -0.17, 0.98).
    f.camera.rotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
    f.camera.fov_deg = 60.0f;
    add_props(f, time);
    add_effects(f);
    add_gun(f);
    add_hud(f);
    return f;
}

}  // namespace br::render
