# A store edited to hold negative coins: the menu shows the balance, refuses every purchase, and a
# won level still pays on top of it; no other key moves.
pref set int Tcoins -500
pref set int level_complete 3
pref set int 2 2
load 1
frames 1
expect start_game.totalCoins[0] -500
press start_game.level_selection
press start_game.wildWest
press start_game.levelunlockwithcoins
expect start_game.purchasingPanel shown
expect pref.Tcoins -500
expect pref.level_complete 3
press start_game.cross
set start_game.ws 2
call start_game.pumppurchaseBTN
expect pref.pchk <none>
expect pref.Tcoins -500
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 3
expect complete_failed.lvl_cmp true
expect pref.Tcoins -450
expect pref.level_complete 3
expect pref.2 2
