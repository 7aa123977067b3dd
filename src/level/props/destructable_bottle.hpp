// A bottle that swaps itself for its broken model (placed hidden at its spot) when told to.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class destructable_bottle : public Behaviour<destructable_bottle> {
    BR_CLASS_NAME(destructable_bottle)
public:
    ObjectRef destructed_bottle;

    static void bind(ClassBindings& b);
    void destroy_bottle();
};

}  // namespace br
