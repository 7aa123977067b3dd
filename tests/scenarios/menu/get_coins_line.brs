# The coin panel says what the player tried to buy, its price and how many coins are missing.
# A level unlock takes more than its 200-coin price in hand, so exactly 200 is one short.
pref set int Privacy 1
pref set int level_complete 3
pref set int Tcoins 150
load 1
frames 1
press DailyRewardsInterface.buttonCloseWindow
press start_game.level_selection
press start_game.wildWest
frames 1
press start_game.levelunlockwithcoins
expect start_game.purchasingPanel shown
expect start_game.coin_panel_price "LEVEL 5 COSTS 200 COINS"
expect start_game.coin_panel_missing "You have 150: 51 more needed"
expect pref.Tcoins 150
press start_game.cross
pref set int Tcoins 200
press start_game.levelunlockwithcoins
expect start_game.coin_panel_missing "You have 200: 1 more needed"
press start_game.cross
# Guns: the pump gun one coin short, the rifle from nothing.
pref set int Tcoins 599
press start_game.backfromwildWest
press start_game.nxt
press start_game.nxt
frames 1
press start_game.pumppurchaseBTN
expect start_game.coin_panel_price "THE PUMP GUN COSTS 600 COINS"
expect start_game.coin_panel_missing "You have 599: 1 more needed"
expect pref.pchk <none>
press start_game.cross
pref set int Tcoins 0
press start_game.nxt
frames 1
press start_game.riflepurchaseBTN
expect start_game.coin_panel_price "THE RANGER RIFLE COSTS 1000 COINS"
expect start_game.coin_panel_missing "You have 0: 1000 more needed"
press start_game.cross
# From the coin bar's "+" nothing was being bought: no price line.
press start_game.coins_purchase
expect start_game.purchasingPanel shown
expect start_game.coin_panel_price ""
expect start_game.coin_panel_missing ""
