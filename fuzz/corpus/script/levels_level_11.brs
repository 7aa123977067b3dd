# Level 11: won from its stage with three stars, every one of the 4 shots breaking a bottle.
pref set string level_name level_11
pref set int level_num 11
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 2
frames 1
expect complete_failed.lvl_cmp true
expect pref.num_shots 13
expect pref.11 3
expect pref.level_complete 11
seconds 1.1
expect complete_failed.complete_canvas.shown shown
