# The daily reward calendar through one run: day 1 on the first entry (the window opens by itself),
# the next day 30 h later, day 1 again after 50 h, day 1 after the last day, a reward without coins,
# and no window by itself on a later menu entry of the same run.
load 1
frames 1
expect DailyRewardsInterface.canvas.shown shown
expect DailyRewardsInterface.canvas enabled
expect DailyRewardsInterface.textTimeDue "READY !"
expect DailyRewardsInterface.buttonClaim.shown shown
press DailyRewardsInterface.buttonClaim
expect DailyRewardsInterface.panelReward shown
expect DailyRewardsInterface.textReward "You got 50 Coins!"
expect pref.Tcoins 50
expect start_game.totalCoins[0] 50
expect pref.LastReward 1
expect DailyRewards.availableReward 0
frames 1
expect DailyRewardsInterface.textTimeDue 23:59:59
expect DailyRewardsInterface.buttonClose.shown shown
press DailyRewardsInterface.buttonCloseReward
expect DailyRewardsInterface.canvas.shown hidden
# 30 hours later, a second menu entry in this run: day 2 waits, but the window stays shut
clock +30
load 1
frames 1
expect DailyRewards.availableReward 2
expect DailyRewardsInterface.canvas disabled
expect DailyRewardsInterface.readyToClaim true
press start_game._Daily_reward
expect DailyRewardsInterface.canvas enabled
expect DailyRewardsInterface.canvas.shown shown
press DailyRewardsInterface.buttonClaim
expect DailyRewardsInterface.textReward "You got 75 Coins!"
expect pref.Tcoins 125
expect pref.LastReward 2
# 50 hours later (the app was in the background): a missed day starts the calendar again
clock +50
pause
resume
frames 1
expect DailyRewards.availableReward 1
expect DailyRewardsInterface.textTimeDue "READY !"
press DailyRewardsInterface.buttonClaim
expect pref.LastReward 1
expect pref.Tcoins 175
# after the last day of the list comes day 1
pref set int LastReward 7
clock +30
pause
resume
frames 1
expect DailyRewards.availableReward 1
press DailyRewardsInterface.buttonClaim
expect pref.Tcoins 225
# day 5 is a lucky charm: no coins
pref set int LastReward 4
clock +30
pause
resume
frames 1
expect DailyRewards.availableReward 5
press DailyRewardsInterface.buttonClaim
expect DailyRewardsInterface.textReward "You got Lucky Charm!"
expect pref.Tcoins 225
expect pref.LastReward 5
