// One day tile of the daily reward window.
#pragma once

#include "menu/DailyRewards.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

// Describes a day tile by its widgets, its reward and one of three states. The owner fills in day
// and reward and calls Initialize, then sets state and calls Refresh each time the state changes.
enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

class DailyRewardUI : public Behaviour<DailyRewardUI> {
    BR_CLASS_NAME(DailyRewardUI)
public:
    bool showRewardName = true;
    Ref<Text> textDay;
    Ref<Text> textReward;
    Ref<Image> imageRewardBackground;
    Ref<Image> imageReward;
    Color colorClaim{1.0f, 0.82f, 0.25f, 1.0f};
    Color colorUnclaimed{0.30f, 0.24f, 0.20f, 0.95f};
    // Calendar days count from 1, so 0 means that no day has been assigned yet.
    int day = 0;
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    static void bind(ClassBindings& b);
    void Initialize();
    void Refresh();
};

}  // namespace br
