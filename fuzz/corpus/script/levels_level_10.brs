# Level 10: won from its stage with three stars, every one of the 7 shots breaking a bottle.
# The fragile bottle stands in the open; nothing is dropped on it, so it is broken by a shot and counted.
pref set string level_name level_10
pref set int level_num 10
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
frames 1
expect complete_failed.lvl_cmp true
expect pref.num_shots 9
expect pref.10 3
expect pref.level_complete 10
seconds 1.1
expect complete_failed.complete_canvas.shown shown
