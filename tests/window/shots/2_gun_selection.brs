# The menu's gun selection (the daily window closed first).
ad interstitial off
ad video-interstitial off
pref set int Privacy 1
load 1
seconds 0.5
press DailyRewardsInterface.buttonCloseWindow
press start_game.level_selection
press start_game.nxt
press start_game.nxt
seconds 1.5
