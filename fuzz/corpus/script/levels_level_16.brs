# Level 16: won from its stage with three stars, every one of the 8 shots breaking a bottle.
# The bottles peek over a wall of crates: each shot goes just over the wall.
pref set string level_name level_16
pref set int level_num 16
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
expect pref.num_shots 6
expect pref.16 3
expect pref.level_complete 16
seconds 1.1
expect complete_failed.complete_canvas.shown shown
