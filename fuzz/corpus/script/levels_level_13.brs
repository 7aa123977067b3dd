# Level 13: won from its stage with three stars, every one of the 6 shots breaking a bottle.
# Some bottles stand partly behind crates: the bot finds the ones in the clear first.
pref set string level_name level_13
pref set int level_num 13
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
expect pref.num_shots 10
expect pref.13 3
expect pref.level_complete 13
seconds 1.1
expect complete_failed.complete_canvas.shown shown
