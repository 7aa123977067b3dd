// A character's body as a figure of simple parts (head, hat, body, arms, legs) that swings its
// legs and arms while it walks, swings an arm when it strikes, flashes when hit and falls when
// dead.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace br {

class Engine;
class GameObject;
class Visual;

struct FigureLook {
    glm::vec4 shirt{0.7f, 0.2f, 0.15f, 1.0f};
    glm::vec4 trousers{0.25f, 0.2f, 0.18f, 1.0f};
    glm::vec4 hat{0.35f, 0.22f, 0.12f, 1.0f};
    glm::vec4 skin{0.93f, 0.72f, 0.55f, 1.0f};
};

// Sits on the figure's root object, a child of the character; its parts hang below it.
class Figure : public Behaviour<Figure> {
    BR_CLASS_NAME(Figure)
public:
    // Joints the pose turns: shoulders and hips (each a parent of its limb's parts).
    ObjectRef arm_left, arm_right, leg_left, leg_right;

    // Builds the parts under a new child "Figure" of `owner`, about 1.9 m tall, feet at y = 0.
    static Figure& build(Engine& engine, GameObject& owner, const FigureLook& look);

    void update() override;
    static void bind(ClassBindings& b);

    // The striking arm swings forward and back once, starting now.
    void swing();
    // Every part shows the flash colour while `on`, its own colour otherwise.
    void set_flash(bool on);
    // Lies down on its back, darkened, and stops moving (for good).
    void fall();

    float walk_phase() const { return phase_; }
    bool swinging() const;

private:
    void remember_colours();
    void pose(float legs_deg, float arms_deg, float strike_deg);

    std::vector<Ref<Visual>> parts_;
    std::vector<glm::vec4> colours_;
    Vec3 last_position_{0.0f};
    bool placed_ = false;
    float phase_ = 0.0f;   // radians of the walk cycle
    float stride_ = 0.0f;  // 0 standing .. 1 walking, eased
    double swing_from_ = -1.0;
    bool flashing_ = false;
    bool fallen_ = false;
};

}  // namespace br
