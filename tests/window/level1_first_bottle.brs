# Level 1 in the real window up to its first broken bottle.
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 5
press pause_resume.Instruction_panel
frames 10
aim bottle
frames 2
press Gun.shoot
frames 3
expect pref.num_bottles 1
expect Gun.destoyed_bottles 1
frames 2
