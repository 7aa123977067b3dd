// The in-house ad panel: each time it is shown it draws whether to appear and which picture to
// show.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class ShowCustomAd : public Behaviour<ShowCustomAd> {
    BR_CLASS_NAME(ShowCustomAd)
public:
    std::vector<ObjectRef> Ads;
    ObjectRef CustomAdPanel;
    int CheckAdPanel = 0;
    int CheckWhichAd = 0;

    static void bind(ClassBindings& b);
    void on_enable() override;

    void CustomAdFunction(const std::string& AdLink);
};

}  // namespace br
