# "level_num" edited to 0, 99 and -3: the gameplay scene says so on its log and plays level 1, with
# both hand-over keys rewritten to match; the progress keys are untouched.
pref set int Tcoins 120
pref set int level_complete 6
pref set int level_num 0
pref set string level_name level_0
load main_scene
frames 2
expect log.last "level_loading: level_num 0 names no level of this scene; playing level 1"
expect pref.level_num 1
expect pref.level_name level_1
expect pref.totalBottles 2
pref set int level_num 99
load main_scene
frames 2
expect log.last "level_loading: level_num 99 names no level of this scene; playing level 1"
expect pref.level_num 1
pref set int level_num -3
load main_scene
frames 2
expect log.last "level_loading: level_num -3 names no level of this scene; playing level 1"
expect pref.level_num 1
expect pref.level_name level_1
# and the level is played to a win as level 1
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 3
expect complete_failed.lvl_cmp true
expect pref.1 3
expect pref.level_complete 6
expect pref.Tcoins 170
