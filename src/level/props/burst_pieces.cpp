// Scatters a broken model's pieces in a fixed spiral pattern, so no random draw is used up.
#include "level/props/burst_pieces.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void burst_pieces::bind(ClassBindings& b) {
    b.field("pieces", &burst_pieces::pieces);
    b.field("speed", &burst_pieces::speed);
    b.field("lift", &burst_pieces::lift);
}

// The broken model appears where the whole bottle (or crate) still stands until the end of the
// frame; pieces that joined the physics world now would start inside it and be flung away. They
// join in this model's first update, after that frame's physics step.
void burst_pieces::awake() {
    for (const ObjectRef& piece : pieces)
        if (Collider* c = piece ? piece->get<Collider>() : nullptr) c->set_enabled(false);
}

void burst_pieces::update() {
    if (!scattered_) scatter();
}

void burst_pieces::scatter() {
    scattered_ = true;
    constexpr float kGoldenAngle = 2.39996f;  // radians: spreads the pieces evenly round the circle
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i]) continue;
        if (Collider* c = pieces[i]->get<Collider>()) c->set_enabled(true);
        RigidBody* body = pieces[i]->get<RigidBody>();
        if (!body) continue;
        const float a = kGoldenAngle * static_cast<float>(i);
        const float k = 0.6f + 0.4f * std::fmod(0.37f * static_cast<float>(i + 1), 1.0f);
        Vec3 outward = object().rotation() * Vec3(std::cos(a), 0.0f, std::sin(a));
        outward.y = 0.0f;
        if (glm::length(outward) > 0.0f) outward = glm::normalize(outward);
        body->set_velocity(outward * speed * k + Vec3(0.0f, lift * (1.4f - k), 0.0f));
    }
}

BR_REGISTER_CLASS(burst_pieces);

}  // namespace br
