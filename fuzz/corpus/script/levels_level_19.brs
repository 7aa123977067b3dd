# Level 19: won from its stage with three stars, every one of the 6 shots breaking a bottle.
# Far and small, some partly behind crates.
pref set string level_name level_19
pref set int level_num 19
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
frames 1
expect complete_failed.lvl_cmp true
expect pref.num_shots 7
expect pref.19 3
expect pref.level_complete 19
seconds 1.1
expect complete_failed.complete_canvas.shown shown
