# Through the splash, whose frames get the 3D view ready, then level 1 up to its first broken
# bottle and level 12 with its thrown bottles.
seconds 4.5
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
expect Gun.destoyed_bottles 1
frames 60
pref set string level_name level_12
pref set int level_num 12
load main_scene
frames 2
press pause_resume.Instruction_panel
seconds 4
