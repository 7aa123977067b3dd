# The remote level setting: 6 with a cleared count of 4 opens level 6 once; with 3 or 5 nothing.
pref set int level_complete 3
load 1
frames 1
set start_game.RemoteLevelUnlock 6
frames 3
expect pref.level_complete 3
pref set int level_complete 5
frames 3
expect pref.level_complete 5
pref set int level_complete 4
load 1
frames 1
set start_game.RemoteLevelUnlock 6
frames 1
expect pref.level_complete 5
expect start_game.levellocks[4] hidden
frames 1
expect unlocking_level.btn[4].image blue
expect start_game.CheckStageUnlockedFromRemote 0
frames 5
expect pref.level_complete 5
