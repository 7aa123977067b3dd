// The live star rating of the shots used so far (three stars down to none).
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class stars : public Behaviour<stars> {
    BR_CLASS_NAME(stars)
public:
    static inline int sc = 0;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() { sc = 0; }

    ObjectRef one_star;
    ObjectRef two_star;
    ObjectRef three_star;
    ObjectRef empty;

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;
};

}  // namespace br
