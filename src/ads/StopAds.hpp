// The ad gate scene's controller: the scene stays until GoToGame loads the gameplay scene.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class StopAds : public Behaviour<StopAds> {
    BR_CLASS_NAME(StopAds)
public:
    Ref<Canvas> TouchCanvas;

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;

    void GoToGame();

private:
    Routine ApplyAdsScripts();
};

}  // namespace br
