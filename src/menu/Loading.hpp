// The start-up scene's controller: the splash, then the privacy panel on an install's first start.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class Loading : public Behaviour<Loading> {
    BR_CLASS_NAME(Loading)
public:
    ObjectRef SplashPanel;
    ObjectRef PrivacyPanel;

    static void bind(ClassBindings& b);
    void start() override;

    void LoadGame();
    void PP();

private:
    Routine ShowPrivacyPanel();
};

}  // namespace br
