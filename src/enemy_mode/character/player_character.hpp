// The player's third-person character: walks by the movement axes and strikes in melee with a
// button.
#pragma once

#include <string>

#include "enemy_mode/character/character.hpp"

namespace br {

class Text;

// Input: the axes "Horizontal" (+ = world +x, right as the follow camera sees it) and "Vertical"
// (+ = world +z, away from the camera), each in [-1, 1], fed every frame by the window back end
// (arrow keys / WASD, or a drag's offset from where the touch went down). When both are 0 the
// character falls back on "Mouse X" / "Mouse Y", clamped to [-1, 1], which is what scripts set.
// A strike comes from the attack button, or from the axis "Attack" above 0 in a frame (a key).
class PlayerCharacter : public Character {
    BR_CLASS_NAME(PlayerCharacter)
public:
    float move_speed = 4.5f;  // m/s at full stick
    float attack_damage = 50.0f;
    float attack_range = 2.0f;      // reach of a strike, from the character's centre
    float attack_arc = 140.0f;      // degrees in front that one strike sweeps
    float attack_cooldown = 0.35f;  // seconds between strikes
    float arena_half_size =
        11.0f;  // the character stays in this square around where it first stood
    std::string horizontal_axis = "Horizontal";
    std::string vertical_axis = "Vertical";
    std::string attack_axis = "Attack";
    Ref<AudioSource> swing_sound;  // played on every strike, hit or miss
    Ref<Text> health_text;         // "Health : N" while set

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<PlayerCharacter>(*this);
    }
    static void bind(ClassBindings& b);
    void update() override;

    // The attack button: strikes the enemies in reach in front, turning to the nearest one first.
    void attack();

private:
    Vec3 stick() const;
    void walk(Vec3 stick_value);
    void keep_in_arena();
    void show_health();

    double next_attack_at_ = 0.0;
    bool anchored_ = false;
    Vec3 anchor_{0.0f};
    int shown_health_ = -1;
};

}  // namespace br
