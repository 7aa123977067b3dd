// A scene object that shots wear down and finally remove.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class Target : public Behaviour<Target> {
    BR_CLASS_NAME(Target)
public:
    float health = 50.0f;

    static void bind(ClassBindings& b);
    void TakeDamage(float amount);

private:
    void Die();
};

}  // namespace br
