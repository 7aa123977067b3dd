# The level list with some progress.
ad interstitial off
ad video-interstitial off
pref set int level_complete 5
pref set int 1 3
pref set int 2 2
pref set int 3 1
pref set int 4 3
pref set int 5 2
pref set int Tcoins 340
load 1
seconds 0.5
press DailyRewardsInterface.buttonCloseWindow
press start_game.level_selection
press start_game.wildWest
seconds 1.5
