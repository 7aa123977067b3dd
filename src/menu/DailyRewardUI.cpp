// A day tile: its day, its reward, and a colour for its state.
#include "menu/DailyRewardUI.hpp"

#include <fmt/format.h>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

// Draws one day tile in two separate passes. Initialize writes the day number, reward text and
// picture, so day and reward must be filled in before it is called. Refresh only recolours the
// background and has to be called after a change of state, as nothing here watches that field. A
// text or image that is not set is skipped.
void DailyRewardUI::bind(ClassBindings& b) {
    b.field("showRewardName", &DailyRewardUI::showRewardName);
    b.field("textDay", &DailyRewardUI::textDay);
    b.field("textReward", &DailyRewardUI::textReward);
    b.field("imageRewardBackground", &DailyRewardUI::imageRewardBackground);
    b.field("imageReward", &DailyRewardUI::imageReward);
    b.field("day", &DailyRewardUI::day);
    b.field("state", &DailyRewardUI::state);
    b.op("Initialize", &DailyRewardUI::Initialize);
    b.op("Refresh", &DailyRewardUI::Refresh);
}

void DailyRewardUI::Initialize() {
    if (textDay) textDay->text = fmt::format("Day {}", day);
    if (textReward) {
        // An amount of 50 with the unit "coins" reads "50 coins", or just "50" when showRewardName
        // is off.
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
            // Only the local copy is scaled, from 0.95 to about 0.43 with the default colour, so
            // repeated calls do not fade the tile further.
            faded.a *= 0.45f;
            imageRewardBackground->color = faded;
            break;
        }
    }
}

BR_REGISTER_CLASS(DailyRewardUI);

}  // namespace br
