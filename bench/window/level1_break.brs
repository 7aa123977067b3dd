# Level 1 as a player plays it, every effect of a shot on screen: a miss into the sand, then each
# bottle broken two seconds apart (flash, glass dust, shards), and the complete panel coming up.
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 3
axes 0 -0.6
frames 1
press Gun.shoot
seconds 1
aim bottle
press Gun.shoot
seconds 2
aim bottle
press Gun.shoot
seconds 3
