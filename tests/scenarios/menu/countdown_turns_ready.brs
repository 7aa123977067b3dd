# The reward countdown runs on the main panel as well as in the window, and both turn "READY !"
# together when the next day's reward comes due while the menu stays open.
pref set int Privacy 1
load 1
frames 1
expect DailyRewardsInterface.textTimeDue "READY !"
expect DailyRewardsInterface.MytextTimeDue "READY !"
press DailyRewardsInterface.buttonClaim
press DailyRewardsInterface.buttonCloseReward
frames 1
expect DailyRewardsInterface.MytextTimeDue 23:59:59
expect DailyRewardsInterface.textTimeDue 23:59:59
expect start_game.Start_game shown
# The phone wakes up four seconds short of the day; the countdown ticks on with the menu open.
clock +23.99889
pause
resume
frames 1
expect DailyRewards.availableReward 0
expect DailyRewardsInterface.MytextTimeDue 00:00:03
seconds 5
expect DailyRewards.availableReward 2
expect DailyRewardsInterface.readyToClaim true
expect DailyRewardsInterface.textTimeDue "READY !"
expect DailyRewardsInterface.MytextTimeDue "READY !"
# Claimed from the daily button: both count down again.
press start_game._Daily_reward
press DailyRewardsInterface.buttonClaim
frames 1
expect DailyRewardsInterface.textTimeDue 23:59:59
expect DailyRewardsInterface.MytextTimeDue 23:59:59
