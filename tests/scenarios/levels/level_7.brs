# Level 7: won from its stage with three stars, every one of the 5 shots breaking a bottle.
# One bottle slides out from behind a crate before the first frame (bottle_motion).
pref set string level_name level_7
pref set int level_num 7
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
near bottle_motion.bottle.position.x -0.6 0.01
near bottle_motion.bottle.position.z 11 0.01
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
expect pref.7 3
expect pref.level_complete 7
seconds 1.1
expect complete_failed.complete_canvas.shown shown
