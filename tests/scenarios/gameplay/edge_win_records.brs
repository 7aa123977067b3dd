# What a win leaves behind. Replaying level 1 with seven levels cleared keeps the progress at 7;
# a call of level_failed() after the win still runs the whole loss: the star record drops to 0,
# the failed panel comes on top of the complete panel, and the progress and the coins stay.
pref set string level_name level_1
pref set int level_num 1
pref set int level_complete 7
pref set int Tcoins 0
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
frames 1
expect complete_failed.lvl_cmp true
expect pref.1 3
expect pref.Tcoins 50
expect pref.level_complete 7
seconds 1.1
expect complete_failed.complete_canvas.shown shown
expect complete_failed.music.plays 1
call complete_failed.level_failed
expect pref.1 0
expect complete_failed.temp true
expect complete_failed.lvl_cmp true
seconds 1.1
expect complete_failed.failed_canvas.shown shown
expect complete_failed.complete_canvas.shown shown
expect complete_failed.music.plays 2
expect events.count 2
expect events[0] "1 Level_Complete|Level1=1|Level Level : 1=1"
expect events[1] "1 Level_Fail|Level1=1|Level Level : 1=1"
expect pref.level_complete 7
expect pref.Tcoins 50
# Not a prompt point (progress 7): no rate-us panel, however long the panels stay.
seconds 3
expect complete_failed.rateuspanel.shown hidden
# With nothing cleared yet the same win raises the progress to 1.
pref delete level_complete
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
frames 1
expect pref.level_complete 1
expect pref.1 3
expect pref.Tcoins 100
