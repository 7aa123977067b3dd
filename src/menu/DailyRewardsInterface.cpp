// The daily reward window: tiles from the calendar, claiming, paying, and the countdown.
#include "menu/DailyRewardsInterface.hpp"

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/keys.hpp"
#include "progress/saturating.hpp"
#include "servers/prefs/store.hpp"

namespace br {

// Draws the reward calendar as day tiles and turns button presses into calls on the DailyRewards
// component of the same object, which decides what is claimable. awake finds that component,
// on_enable subscribes to its events, and start builds the tiles and wires the buttons. From then
// on update advances the calendar's clock, and UpdateUI has the calendar check itself before
// recolouring the tiles and setting readyToClaim. That flag splits the waiting state, where
// CheckTimeDifference writes the countdown, from the claimable one, where the texts stay at "READY
// !". Coins are paid in OnClaimPrize, the handler of the calendar's claim event.
void DailyRewardsInterface::bind(ClassBindings& b) {
    b.static_field("CheckDailyReward", &CheckDailyReward);
    b.field("canvas", &DailyRewardsInterface::canvas);
    b.field("dailyRewardPrefab", &DailyRewardsInterface::dailyRewardPrefab);
    b.field("isDebug", &DailyRewardsInterface::isDebug);
    b.field("panelDebug", &DailyRewardsInterface::panelDebug);
    b.field("buttonAdvanceDay", &DailyRewardsInterface::buttonAdvanceDay);
    b.field("buttonAdvanceHour", &DailyRewardsInterface::buttonAdvanceHour);
    b.field("buttonReset", &DailyRewardsInterface::buttonReset);
    b.field("buttonReloadScene", &DailyRewardsInterface::buttonReloadScene);
    b.field("panelReward", &DailyRewardsInterface::panelReward);
    b.field("textReward", &DailyRewardsInterface::textReward);
    b.field("buttonCloseReward", &DailyRewardsInterface::buttonCloseReward);
    b.field("imageReward", &DailyRewardsInterface::imageReward);
    b.field("buttonClaim", &DailyRewardsInterface::buttonClaim);
    b.field("buttonClose", &DailyRewardsInterface::buttonClose);
    b.field("buttonCloseWindow", &DailyRewardsInterface::buttonCloseWindow);
    b.field("textTimeDue", &DailyRewardsInterface::textTimeDue);
    b.field("MytextTimeDue", &DailyRewardsInterface::MytextTimeDue);
    b.field("dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup);
    b.field("scrollRect", &DailyRewardsInterface::scrollRect);
    b.field("readyToClaim", &DailyRewardsInterface::readyToClaim);
    b.field("dailyRewardsUI", &DailyRewardsInterface::dailyRewardsUI);
    b.field("dailyRewards", &DailyRewardsInterface::dailyRewards);
    b.field("TotalCoins", &DailyRewardsInterface::TotalCoins);
    b.op("UpdateUI", &DailyRewardsInterface::UpdateUI);
    b.op("SnapToReward", &DailyRewardsInterface::SnapToReward);
    b.op("CheckTimeDifference", &DailyRewardsInterface::CheckTimeDifference);
}

void DailyRewardsInterface::awake() {
    show_window(false);
    dailyRewards = Ref<DailyRewards>(object().get<DailyRewards>());
    // Once per run the window may open by itself; on later menu entries its canvas stays off until
    // the menu's daily-reward button switches it on again.
    if (CheckDailyReward == 0) {
        CheckDailyReward = 1;
    } else if (canvas) {
        canvas->set_enabled(false);
    }
}

// Needs the dailyRewards found in awake; without it nothing is subscribed. Both handlers hold a
// Ref and test it before use, and their ids are kept so that on_disable removes exactly these two.
// Without that removal, disabling and enabling again would leave two claim handlers and pay a
// prize twice.
void DailyRewardsInterface::on_enable() {
    if (!dailyRewards) return;
    Ref<DailyRewardsInterface> self(this);
    claim_handler_ = dailyRewards->onClaimPrize.add([self](int day) {
        if (self) self->OnClaimPrize(day);
    });
    initialize_handler_ =
        dailyRewards->onInitialize.add([self](bool error, const std::string& message) {
            if (self) self->OnInitialize(error, message);
        });
}

void DailyRewardsInterface::on_disable() {
    if (!dailyRewards) return;
    dailyRewards->onClaimPrize.remove(claim_handler_);
    dailyRewards->onInitialize.remove(initialize_handler_);
}

void DailyRewardsInterface::start() {
    // Tiles must exist before the UpdateUI below, which colours only what dailyRewardsUI holds.
    create_tiles();
    if (panelDebug) panelDebug->set_shown(isDebug);
    attach_buttons();
    // Should the clock have started first, its first check found no tiles to colour.
    if (dailyRewards && dailyRewards->isInitialized) UpdateUI();
}

// Makes one tile per calendar entry. If a reference is missing the list stays empty, so UpdateUI
// finds no claimable tile and keeps the claim button hidden.
void DailyRewardsInterface::create_tiles() {
    if (!dailyRewards || !dailyRewardPrefab || !dailyRewardsGroup) {
        engine().log().error(
            "DailyRewardsInterface: calendar, tile template or tile group not set");
        return;
    }
    const auto& rewards = dailyRewards->rewards;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        GameObject& tile = engine().instantiate(*dailyRewardPrefab, Vec3(0.0f), Quat(1, 0, 0, 0),
                                                dailyRewardsGroup.get());
        tile.local_scale = Vec3(1.0f);
        DailyRewardUI* ui = tile.get<DailyRewardUI>();
        if (!ui) continue;
        // Days count from 1 while the vector counts from 0, so rewards[0] becomes day 1. Day and
        // reward are filled in before Initialize is called.
        ui->day = static_cast<int>(i) + 1;
        ui->reward = rewards[i];
        ui->Initialize();
        dailyRewardsUI.emplace_back(ui);
    }
}

void DailyRewardsInterface::attach_buttons() {
    Ref<DailyRewardsInterface> self(this);
    // Skips buttons that are not set, so a scene may leave some out. The listener checks its Ref
    // on each press before touching the window.
    auto on = [self](const Ref<Button>& button, auto action) {
        if (button)
            button->add_listener([self, action] {
                if (self) action(*self.get());
            });
    };
    on(buttonClaim, [](DailyRewardsInterface& w) { w.claim(); });
    on(buttonCloseReward, [](DailyRewardsInterface& w) {
        if (w.panelReward) w.panelReward->set_shown(false);
        // Closing the prize panel also closes the window unless the calendar's keepOpen is set.
        w.show_window(w.dailyRewards && w.dailyRewards->keepOpen);
    });
    on(buttonClose, [](DailyRewardsInterface& w) { w.show_window(false); });
    on(buttonCloseWindow, [](DailyRewardsInterface& w) { w.show_window(false); });
    on(buttonAdvanceDay, [](DailyRewardsInterface& w) { w.advance_clock(24); });
    on(buttonAdvanceHour, [](DailyRewardsInterface& w) { w.advance_clock(1); });
    on(buttonReset, [](DailyRewardsInterface& w) {
        if (!w.dailyRewards) return;
        w.dailyRewards->Reset();
        // Starting the clock again raises onInitialize, so OnInitialize redraws the tiles after
        // the reset.
        w.dailyRewards->begin_clock();
    });
    on(buttonReloadScene,
       [](DailyRewardsInterface& w) { w.engine().load_scene(w.engine().scene()->name()); });
}

// ClaimPrize comes first so that the check inside UpdateUI sees the claim already made. UpdateUI
// then sets readyToClaim afresh, whatever was written here.
void DailyRewardsInterface::claim() {
    if (!dailyRewards) return;
    dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::advance_clock(int hours) {
    if (!dailyRewards) return;
    dailyRewards->shift_debug_time(hours);
    // Redraws at once, as the shift may have made a day claimable. If none is, the next update
    // writes the new countdown.
    UpdateUI();
}

// Switches the canvas's object, not the canvas component that awake may disable. On later menu
// entries OnInitialize can therefore show the object while the canvas itself stays off.
void DailyRewardsInterface::show_window(bool shown) {
    if (canvas) canvas->object().set_shown(shown);
}

void DailyRewardsInterface::update() {
    if (dailyRewards) dailyRewards->TickTime();
    // A check elsewhere (the app coming back after days) may have moved the day on offer while a
    // reward was already waiting: draw the tiles again so the claim pays the day they show.
    if (readyToClaim && dailyRewards && dailyRewards->availableReward != shown_available_)
        UpdateUI();
    CheckTimeDifference();
}

// Runs when the clock has started. The window opens if a day is on offer or keepOpen is set; on an
// error it stays as it was.
void DailyRewardsInterface::OnInitialize(bool error, const std::string& /*errorMessage*/) {
    if (error || !dailyRewards) return;
    const int available = dailyRewards->availableReward;
    const bool keep_open = dailyRewards->keepOpen;
    UpdateUI();
    show_window(keep_open || available >= 1);
    // UpdateUI scrolls only when a day is claimable; this call covers the waiting case too.
    SnapToReward();
    CheckTimeDifference();
}

// Each tile starts as claimed and is then corrected. With lastReward 2 and availableReward 3, days
// 1 and 2 stay claimed, day 3 becomes available and day 4 onwards unavailable. With
// availableReward 0 no tile matches, as days start at 1, so the close button replaces the claim
// button.
void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards) return;
    dailyRewards->CheckRewards();
    bool available = false;
    for (const Ref<DailyRewardUI>& tile : dailyRewardsUI) {
        if (!tile) continue;
        tile->state = DailyRewardState::CLAIMED;
        if (tile->day > dailyRewards->lastReward)
            tile->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
        if (tile->day == dailyRewards->availableReward) {
            tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            available = true;
        }
        tile->Refresh();
    }
    if (buttonClaim) buttonClaim->object().set_shown(available);
    if (buttonClose) buttonClose->object().set_shown(!available);
    if (available) {
        SnapToReward();
        // The main panel's countdown follows the window's, or it would stop at its last value.
        if (textTimeDue) textTimeDue->text = "READY !";
        if (MytextTimeDue) MytextTimeDue->text = "READY !";
    }
    readyToClaim = available;
    // Remembered so that update can tell when the day on offer has moved since this drawing.
    shown_available_ = dailyRewards->availableReward;
}

void DailyRewardsInterface::SnapToReward() {
    if (!scrollRect || !scrollRect->content || dailyRewardsUI.empty() || !dailyRewards) return;
    const long last = static_cast<long>(dailyRewardsUI.size()) - 1;
    // The last claimed day, counted from 1, is also the zero-based index of the next day's tile:
    // after day 2, index 2 is day 3. Once the last day is claimed the index is clamped to the last
    // tile.
    long index = dailyRewards->lastReward;
    if (index > last) index = last;
    if (index < 0) index = 0;
    const Ref<DailyRewardUI>& tile = dailyRewardsUI[static_cast<std::size_t>(index)];
    const std::size_t siblings = scrollRect->content->children().size();
    if (!tile || siblings == 0) return;
    // The float casts keep the fraction: sibling 2 of 7 gives about 0.29, where integer division
    // would give 0.
    scrollRect->vertical_position =
        static_cast<float>(tile->object().sibling_index()) / static_cast<float>(siblings);
}

void DailyRewardsInterface::CheckTimeDifference() {
    // While a reward waits, the countdown must not overwrite "READY !".
    if (readyToClaim || !dailyRewards) return;
    const RewardTicks left = dailyRewards->GetTimeDifference();
    // The wait is over, so UpdateUI has the calendar check again instead of a zero or negative
    // time being shown.
    if (left <= RewardTicks::zero()) {
        UpdateUI();
        SnapToReward();
        return;
    }
    const std::string text = DailyRewards::GetFormattedTime(left);
    if (textTimeDue) textTimeDue->text = text;
    if (MytextTimeDue) MytextTimeDue->text = text;
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    if (panelReward) panelReward->set_shown(true);
    if (!dailyRewards) return;
    const Reward r = dailyRewards->GetReward(day);
    if (imageReward) imageReward->sprite = r.sprite;
    // A reward below 1 has no amount to pay: only its unit is named and the coin balance is left
    // alone.
    if (r.reward < 1) {
        if (textReward) textReward->text = fmt::format("You got {}!", r.unit);
        return;
    }
    if (textReward) textReward->text = fmt::format("You got {} {}!", r.reward, r.unit);
    PrefStore& prefs = engine().prefs();
    prefs.set_int(keys::Tcoins, add_saturating(prefs.get_int(keys::Tcoins), r.reward));
    // Reads the balance back from the store, so the label shows what was saved.
    if (TotalCoins) TotalCoins->text = std::to_string(prefs.get_int(keys::Tcoins));
}

BR_REGISTER_CLASS(DailyRewardsInterface);

}  // namespace br
