// A short mark on the crosshair when a shot breaks a bottle that counts.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class hit_marker : public Behaviour<hit_marker> {
    BR_CLASS_NAME(hit_marker)
public:
    ObjectRef marker;
    float seconds = 0.25f;  // how long the mark stays, real time (a pause does not freeze it)

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;

private:
    int broken_ = 0;
    double hide_at_ = -1;
};

}  // namespace br
