# The gun reaches 100 units and not a bit further: a bottle whose near side is 100.5 units from
# the camera (at 0, 1.9, 0) is missed, the same bottle at 99.5 breaks, and a longer range reaches
# it again. The bottle is moved and shot in the same step, before it can fall.
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
expect Gun.range 100
expect Gun.fpsCam.position "0 1.9000001 0"
# Bottle radius 0.038, its middle 0.15 above its foot: the ray meets its side at z - 0.038.
move GB 0 1.75 100.538
aim GB
press Gun.shoot
expect Gun.num_bottles 0
expect pref.num_shots 11
move GB 0 1.75 99.538
aim GB
press Gun.shoot
expect Gun.num_bottles 1
expect pref.num_bottles 1
expect pref.num_shots 10
frames 1
set Gun.range 101
move RB 0 1.75 100.538
aim RB
press Gun.shoot
expect Gun.num_bottles 2
