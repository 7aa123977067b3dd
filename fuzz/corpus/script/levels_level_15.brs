# Level 15: won from its stage with three stars, every one of the 6 shots breaking a bottle.
# Two turntables: the bot fires at the moments a bottle is in the clear.
pref set string level_name level_15
pref set int level_num 15
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 7
aim bottle
press Gun.shoot
frames 7
aim bottle
press Gun.shoot
frames 7
aim bottle
press Gun.shoot
frames 7
aim bottle
press Gun.shoot
frames 7
aim bottle
press Gun.shoot
frames 7
frames 1
expect complete_failed.lvl_cmp true
expect pref.num_shots 10
expect pref.15 3
expect pref.level_complete 15
seconds 1.1
expect complete_failed.complete_canvas.shown shown
