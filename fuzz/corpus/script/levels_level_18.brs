# Level 18: won from its stage with three stars, every one of the 8 shots breaking a bottle.
pref set string level_name level_18
pref set int level_num 18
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
expect pref.num_shots 10
expect pref.18 3
expect pref.level_complete 18
seconds 1.1
expect complete_failed.complete_canvas.shown shown
