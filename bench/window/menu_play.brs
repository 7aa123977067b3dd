# Ten seconds of the main menu, the daily window closed, the camera turning over the range.
ad interstitial off
ad video-interstitial off
pref set int Privacy 1
load 1
seconds 0.5
press DailyRewardsInterface.buttonCloseWindow
seconds 10
