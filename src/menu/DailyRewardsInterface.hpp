// The daily reward window: day tiles, the claim button, the countdown to the next reward.
#pragma once

#include <string>
#include <vector>

#include "menu/DailyRewardUI.hpp"
#include "menu/DailyRewards.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class DailyRewardsInterface : public Behaviour<DailyRewardsInterface> {
    BR_CLASS_NAME(DailyRewardsInterface)
public:
    // 0 until the menu has started once in this run; the window opens by itself only that first
    // time.
    static inline int CheckDailyReward = 0;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() { CheckDailyReward = 0; }

    Ref<Canvas> canvas;
    ObjectRef dailyRewardPrefab;
    bool isDebug = false;
    ObjectRef panelDebug;
    Ref<Button> buttonAdvanceDay;
    Ref<Button> buttonAdvanceHour;
    Ref<Button> buttonReset;
    Ref<Button> buttonReloadScene;
    ObjectRef panelReward;
    Ref<Text> textReward;
    Ref<Button> buttonCloseReward;
    Ref<Image> imageReward;
    Ref<Button> buttonClaim;
    Ref<Button> buttonClose;
    Ref<Button> buttonCloseWindow;
    Ref<Text> textTimeDue;
    Ref<Text> MytextTimeDue;
    ObjectRef dailyRewardsGroup;
    Ref<ScrollView> scrollRect;
    bool readyToClaim = false;
    std::vector<Ref<DailyRewardUI>> dailyRewardsUI;
    Ref<DailyRewards> dailyRewards;
    Ref<Text> TotalCoins;

    static void bind(ClassBindings& b);
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;
    void update() override;

    void UpdateUI();
    void SnapToReward();
    void CheckTimeDifference();
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& errorMessage);

private:
    void create_tiles();
    void attach_buttons();
    void claim();
    void advance_clock(int hours);
    void show_window(bool shown);
    int shown_available_ = -1;  // the day the tiles were last drawn as claimable
    int claim_handler_ = 0;
    int initialize_handler_ = 0;
};

}  // namespace br
