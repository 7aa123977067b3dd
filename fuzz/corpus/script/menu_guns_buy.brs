# Guns cost exactly their price: 600 buys the pump gun and leaves 0, 599 opens the coin panel;
# likewise 1000 and 999 for the rifle.
pref set int Tcoins 599
load 1
frames 1
press start_game.level_selection
press start_game.nxt
press start_game.nxt
frames 1
expect start_game.pumppurchasebtn shown
expect start_game.tolevelsbtn hidden
press start_game.pumppurchaseBTN
expect start_game.purchasingPanel shown
expect pref.pchk <none>
expect pref.Tcoins 599
call start_game.cross
pref set int Tcoins 600
press start_game.pumppurchaseBTN
expect pref.pchk 1
expect pref.Tcoins 0
frames 1
expect start_game.totalCoins[0] 0
expect start_game.pumppurchasebtn hidden
expect start_game.tolevelsbtn shown
press start_game.nxt
frames 1
expect start_game.riflepurchasebtn shown
pref set int Tcoins 999
press start_game.riflepurchaseBTN
expect start_game.purchasingPanel shown
expect pref.rchk <none>
call start_game.cross
pref set int Tcoins 1000
press start_game.riflepurchaseBTN
expect pref.rchk 1
expect pref.Tcoins 0
frames 1
expect start_game.riflepurchasebtn hidden
expect start_game.tolevelsbtn shown
# bought guns stay bought
load 1
frames 1
set start_game.ws 2
frames 1
expect start_game.tolevelsbtn shown
expect start_game.pumppurchasebtn hidden
