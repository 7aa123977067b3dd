// The bottle launcher and the catch rule it shares with the catch zones.
#include "level/props/add_force_script.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void add_force_script::bind(ClassBindings& b) {
    b.static_field("temp2", &temp2);
    b.field("bottles", &add_force_script::bottles);
    b.field("rb", &add_force_script::rb);
    b.field("temp", &add_force_script::temp);
    b.field("temp1", &add_force_script::temp1);
    b.op("enable_Bottle", &add_force_script::enable_Bottle);
}

void add_force_script::start() {
    temp = 0;
    temp1 = 0;
    if (rb.size() < static_cast<std::size_t>(kThrows)) rb.resize(kThrows);
    for (int i = 0; i < kThrows; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        GameObject* bottle = at < bottles.size() ? bottles[at].get() : nullptr;
        rb[at] = bottle ? Ref<RigidBody>(bottle->get<RigidBody>()) : Ref<RigidBody>();
    }
    invoke_repeating("enable_Bottle", 3.0f, 3.0f);
}

void add_force_script::update() {
    if (temp > 9) cancel_invoke();
}

void add_force_script::enable_Bottle() {
    // A launcher set up with fewer than ten bottles stops at its last one instead of reading past
    // it.
    const std::size_t at = static_cast<std::size_t>(temp);
    if (temp < 0 || at >= bottles.size() || at >= rb.size()) {
        engine().log().write("add_force_script: no bottle " + std::to_string(temp) + " to throw");
        cancel_invoke();
        return;
    }
    temp2 = temp;
    if (bottles[at]) bottles[at]->set_shown(true);
    if (RigidBody* body = rb[at].get()) {
        const Vec3 left(-1.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
        body->add_force(left * kThrowLeft + up * kThrowUp);
        const Vec3 v = body->velocity();
        // A body at rest has no direction and keeps zero velocity.
        if (glm::length(v) > 0.0f) body->set_velocity(glm::normalize(v) * 0.8f);
    }
    ++temp;
}

void add_force_script::on_trigger_enter(Collider&) {
    catch_thrown_bottle(object(), bottles);
}

void catch_thrown_bottle(GameObject& zone, const std::vector<ObjectRef>& bottles) {
    if (zone.tag != "bottle_trigger") return;
    zone.engine()->log().write("ontrigger");
    const int last = add_force_script::temp2;
    if (last < 0 || static_cast<std::size_t>(last) >= bottles.size()) return;
    const ObjectRef& bottle = bottles[static_cast<std::size_t>(last)];
    if (bottle) bottle->set_shown(false);
}

BR_REGISTER_CLASS(add_force_script);

}  // namespace br
