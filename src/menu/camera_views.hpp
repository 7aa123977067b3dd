// Glides the menu camera between its three views as its animator's flags say.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace br {

// "toW" (or "toL") on: the wild-west view behind the level list; "toM" on: the armory view;
// otherwise the main view over the gun table. Runs on unscaled time, so it also moves while paused.
class camera_views : public Behaviour<camera_views> {
    BR_CLASS_NAME(camera_views)
public:
    Vec3 main_position{0.0f, 1.6f, 0.0f};
    Vec3 main_angles{8.0f, 0.0f, 0.0f};
    Vec3 military_position{-2.5f, 1.4f, 1.0f};
    Vec3 military_angles{5.0f, -60.0f, 0.0f};
    Vec3 wild_west_position{0.0f, 3.0f, -2.0f};
    Vec3 wild_west_angles{4.0f, 0.0f, 0.0f};
    float glide_rate = 5.0f;  // per second: how fast the camera closes the gap to its view

    static void bind(ClassBindings& b);
    void awake() override;
    void update() override;

    // The view the flags ask for: 0 main, 1 armory, 2 wild west.
    int wanted_view() const;

private:
    Value view_value() const;
    void target(Vec3& position, Quat& rotation) const;
};

}  // namespace br
