# Opening the first locked level with coins: 200 is not enough (the coin panel opens), 201 is and
# leaves 1; the coin display and the level's colour follow a frame later.
pref set int Tcoins 200
load 1
frames 1
press start_game.level_selection
press start_game.wildWest
expect start_game.levelpurchasebtns[0] shown
expect unlocking_level.btn[0].image red
press start_game.levelunlockwithcoins
expect start_game.purchasingPanel shown
expect pref.Tcoins 200
expect pref.level_complete <none>
press start_game.cross
expect start_game.purchasingPanel hidden
pref set int Tcoins 201
press start_game.levelunlockwithcoins
expect pref.level_complete 1
expect pref.Tcoins 1
expect start_game.purchasingPanel hidden
expect start_game.levellocks[0] hidden
expect unlocking_level.btn[0].image blue
expect unlocking_level.btn[0] pressable
frames 1
expect start_game.totalCoins[0] 1
# the next locked level now carries the offer
expect start_game.levelpurchasebtns[1] shown
