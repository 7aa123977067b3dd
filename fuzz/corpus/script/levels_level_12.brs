# Level 12: the launcher throws its ten bottles every 3 s; the bot shoots eight of them in the air,
# a moment after each throw, and wins with three stars before the last two are thrown.
pref set string level_name level_12
pref set int level_num 12
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
dt 0.05
seconds 3.4
expect add_force_script.temp 1
aim bottle
press Gun.shoot
frames 1
expect Gun.num_bottles 1
seconds 2.95
expect add_force_script.temp 2
aim bottle
press Gun.shoot
frames 1
expect Gun.num_bottles 2
seconds 2.95
expect add_force_script.temp 3
aim bottle
press Gun.shoot
frames 1
expect Gun.num_bottles 3
seconds 2.95
expect add_force_script.temp 4
aim bottle
press Gun.shoot
frames 1
expect Gun.num_bottles 4
seconds 2.95
expect add_force_script.temp 5
aim bottle
press Gun.shoot
frames 1
expect Gun.num_bottles 5
seconds 2.95
expect add_force_script.temp 6
aim bottle
press Gun.shoot
frames 1
expect Gun.num_bottles 6
seconds 2.95
expect add_force_script.temp 7
aim bottle
press Gun.shoot
frames 1
expect Gun.num_bottles 7
seconds 2.95
expect add_force_script.temp 8
aim bottle
press Gun.shoot
frames 1
expect Gun.num_bottles 8
frames 1
expect complete_failed.lvl_cmp true
expect pref.num_shots 7
expect pref.12 3
expect pref.level_complete 12
seconds 1.1
expect complete_failed.complete_canvas.shown shown
