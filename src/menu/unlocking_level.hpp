// The level list of the menu: locks, button colours and the stars won in each level.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class unlocking_level : public Behaviour<unlocking_level> {
    BR_CLASS_NAME(unlocking_level)
public:
    // The level list most recently created.
    static inline Ref<unlocking_level> instance;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() { instance = Ref<unlocking_level>(); }

    std::vector<ObjectRef> lock_btn;  // entry k: level k + 2
    std::vector<Ref<Button>> btn;     // entry k: level k + 2
    std::vector<ObjectRef> no_star;   // entry k: level k + 1
    std::vector<ObjectRef> one_star;
    std::vector<ObjectRef> two_star;
    std::vector<ObjectRef> three_star;
    std::string green = "green";
    std::string red = "red";
    std::string blue = "blue";

    static void bind(ClassBindings& b);
    void awake() override;
    void start() override;
    void update() override;

    // Opens levels 2 to the cleared count + 1; the newest open level turns blue.
    void unlock();

private:
    void lock_B();
    void star();
    void show_stars(long k, int stars);
};

}  // namespace br
