// A day tile: its day, its reward, and a colour for its state.
#include "menu/DailyRewardUI.hpp"

#include <fmt/format.h>

#include "platform/engine/description.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void DailyRewardUI::describe(Description& d) {
    d.field("showRewardName", showRewardName);
    d.field("textDay", textDay);
    d.field("textReward", textReward);
    d.field("imageRewardBackground", imageRewardBackground);
    d.field("imageReward", imageReward);
    d.field("day", day);
    d.enum_field("state", state);
    d.op("Initialize", [this] { Initialize(); });
    d.op("Refresh", [this] { Refresh(); });
}

void DailyRewardUI::Initialize() {
    if (textDay) textDay->text = fmt::format("Day {}", day);
    if (textReward) {
        textReward->text = std::to_string(reward.reward);
        if (showRewardName) textReward->text += " " + reward.unit;
    }
    if (imageReward) imageReward->sprite = reward.sprite;
}

void DailyRewardUI::Refresh() {
    if (!imageRewardBackground) return;
    switch (state) {
        case DailyRewardState::UNCLAIMED_AVAILABLE:
            imageRewardBackground->color = colorClaim;
            break;
        case DailyRewardState::UNCLAIMED_UNAVAILABLE:
            imageRewardBackground->color = colorUnclaimed;
            break;
        case DailyRewardState::CLAIMED: {
            // A claimed day fades back, so the days still to come stand out.
            Color faded = colorUnclaimed;
            faded.a *= 0.45f;
            imageRewardBackground->color = faded;
            break;
        }
    }
}

BR_REGISTER_CLASS(DailyRewardUI);

}  // namespace br
