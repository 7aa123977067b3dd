# Level 5: won from its stage with three stars, every one of the 4 shots breaking a bottle.
# The letters and the figure stand behind the bottles, clear of the fail zone behind the tables.
pref set string level_name level_5
pref set int level_num 5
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
expect pref.num_shots 5
expect pref.5 3
expect pref.level_complete 5
seconds 1.1
expect complete_failed.complete_canvas.shown shown
