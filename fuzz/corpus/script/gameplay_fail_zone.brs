# A wooden letter "C" falling into level 5's ditch fails the level at once, with bullets and time
# left; its star record drops to 0 and the failed panel comes a second later.
pref set string level_name level_5
pref set int level_num 5
pref set int 5 3
load main_scene
frames 2
press pause_resume.Instruction_panel
aim bottle
press Gun.shoot
seconds 0.5
expect complete_failed.temp false
move C 0 1.2 11
seconds 0.5
expect complete_failed.temp true
expect complete_failed.lvl_cmp false
expect pref.5 0
expect pref.num_shots 8
seconds 1
expect complete_failed.failed_canvas.shown shown
expect events.last "5 Level_Fail|Level5=5|Level Level : 5=5"
