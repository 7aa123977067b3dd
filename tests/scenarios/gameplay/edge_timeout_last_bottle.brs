# The clock running out in the frame that the last bottle breaks loses the level: the time-out
# is tested before the bottles. A level already won with three stars drops to none.
pref set string level_name level_1
pref set int level_num 1
pref set int 1 3
pref set int Tcoins 0
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
set complete_failed.timeleft 0.001
aim bottle
press Gun.shoot
expect pref.num_bottles 2
frames 1
expect complete_failed.temp true
expect complete_failed.lvl_cmp false
expect complete_failed.level_comp false
expect pref.1 0
expect pref.Tcoins 0
expect pref.level_complete <none>
expect complete_failed.text.enabled false
expect complete_failed.timeout.enabled true
expect complete_failed.clockticking.shown shown
seconds 1.1
expect complete_failed.failed_canvas.shown shown
expect complete_failed.complete_canvas.shown hidden
expect complete_failed.timeout.enabled false
expect events.count 1
expect events.last "1 Level_Fail|Level1=1|Level Level : 1=1"
# With one frame to spare the same two shots win.
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
set complete_failed.timeleft 0.05
aim bottle
press Gun.shoot
frames 1
expect complete_failed.lvl_cmp true
expect pref.1 3
expect pref.level_complete 1
