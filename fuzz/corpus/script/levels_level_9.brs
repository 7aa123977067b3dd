# Level 9: won from its stage with three stars, every one of the 6 shots breaking a bottle.
# Four bottles ride the turntable: the bot waits a few frames between shots so the disc turns,
# and fires at whichever bottle is in the clear at that moment.
pref set string level_name level_9
pref set int level_num 9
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
expect pref.num_shots 8
expect pref.9 3
expect pref.level_complete 9
seconds 1.1
expect complete_failed.complete_canvas.shown shown
