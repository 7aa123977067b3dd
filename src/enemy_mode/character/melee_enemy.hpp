// An enemy that looks for the player, chases it and strikes it in melee, with two points a game can
// hook.
#pragma once

#include <string>

#include "enemy_mode/character/character.hpp"

namespace br {

// Each frame a living enemy with a living target walks up to striking distance and strikes on its
// cooldown. Every `search_interval` seconds it runs its target search (search_step), the place
// where a game hooks in:
//  - while the enemy is dead, the search calls on_dead_search_step() and drops the target;
//  - while it is alive, the search asks is_target_alive() and drops the target when the answer is
//  no,
//    then looks for a new one: the nearest living character tagged `target_tag` within sight.
// A dead enemy's body is hidden `corpse_seconds` after it died, once its death has been searched
// on.
class MeleeEnemy : public Character {
    BR_CLASS_NAME(MeleeEnemy)
public:
    float sight_range = 14.0f;
    float move_speed = 2.2f;
    float attack_range = 1.5f;  // strikes land from this distance or closer
    float attack_damage = 5.0f;
    float attack_cooldown = 1.5f;  // seconds between strikes
    float attack_windup = 0.4f;    // seconds from coming into reach to the first strike
    float search_interval = 0.5f;  // seconds between target searches
    float personal_space = 1.1f;   // enemies of the same group keep this far apart
    float corpse_seconds = 3.0f;
    std::string target_tag = "Player";
    ObjectRef target;

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<MeleeEnemy>(*this);
    }
    static void bind(ClassBindings& b);
    // Starts the enemy's own routines (the periodic target search).
    void start() override;
    void update() override;

    // One target search; the routine runs it every `search_interval` seconds.
    void search_step();

protected:
    // Hook: the target search found this enemy dead (health 0 or less).
    virtual void on_dead_search_step() {}
    // Hook: whether the current target is alive; by default, it has a character with health above
    // 0.
    virtual bool is_target_alive();

private:
    Routine SearchLoop();
    ObjectRef find_target() const;
    void chase_and_strike(Character& victim);
    Vec3 keep_apart() const;

    double next_attack_at_ = 0.0;
    bool in_reach_ = false;
    double died_at_ = -1.0;
};

}  // namespace br
