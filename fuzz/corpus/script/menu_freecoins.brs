# The coin video: no network, no video ready, then a video that pays 150 at once.
pref set int Tcoins 40
load 1
frames 1
net off
press start_game.freecoins
expect start_game.no_internet "NO  INTERNET  CONNECTION"
expect start_game.no_internet.shown shown
expect pref.Tcoins 40
net on
ad video off
press start_game.freecoins
expect start_game.no_internet "! Video is not Available"
expect pref.Tcoins 40
ad video on
press start_game.coins_purchase
expect start_game.purchasingPanel shown
press start_game.freecoins
expect start_game.no_internet ""
expect pref.Tcoins 190
expect start_game.totalCoins[0] 190
expect ads.last show-video
