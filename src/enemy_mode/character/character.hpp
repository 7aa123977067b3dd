// What the player's character and the enemies share: health, taking hits, a body that flashes and
// falls.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace br {

class AudioSource;
class Figure;
class ParticleEffect;
class Visual;

// Distances are metres on the flat ground (y is ignored), times are game seconds.
class Character : public Component {
public:
    float health = 100.0f;
    float max_health = 100.0f;
    Ref<Visual> body;            // drawn body; flashes when hit and lies down once dead
    Ref<Figure> figure;          // or a figure of parts that does the same, and walks and strikes
    Ref<AudioSource> hit_sound;  // played on every hit taken
    Ref<ParticleEffect> hit_effect;  // played on every hit taken

    bool alive() const { return health > 0.0f; }
    // Takes `amount` off the health; a dead character takes no more hits.
    void take_damage(float amount);
    static void bind(ClassBindings& b);

protected:
    // Keeps the body's look in step with the health; call once a frame.
    void update_body();
    void face(Vec3 direction);
    // The striking arm's swing, when the body is a figure.
    void show_strike();

private:
    glm::vec4 body_color_{0.0f};
    bool body_color_known_ = false;
    double flash_until_ = -1.0;
    bool lying_ = false;
};

// Ground-plane helpers shared by the player and the enemies.
Vec3 flat(Vec3 v);
float flat_distance(Vec3 a, Vec3 b);

}  // namespace br
