# Keys stored with another type than the game writes read as the type's zero: no coins, nothing
# cleared, level 1 set up; the odd values stay in the store until the game writes the key anew.
pref set string Tcoins lots
pref set float level_complete 3.5
pref set string level_num 5
pref set string 1 three
pref set float pchk 1
pref set int level_name 4
pref set int RateUsChk 1
load 1
frames 1
expect start_game.totalCoins[0] 0
expect start_game.levelscleared[2] 0
expect unlocking_level.btn[0].image red
expect unlocking_level.no_star[0] shown
expect pref.Tcoins lots
expect pref.pchk 1
expect pref.RateUsChk 1
load main_scene
frames 2
# "level_num" read as 0: set-up plays level 1 and writes both keys as the game writes them
expect pref.level_num 1
expect pref.level_name level_1
expect pref.totalBottles 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 3
expect complete_failed.lvl_cmp true
expect pref.Tcoins 50
expect pref.level_complete 1
expect pref.1 3
expect pref.RateUsChk 1
