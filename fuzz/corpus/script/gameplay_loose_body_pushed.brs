# A loose rigid body that a shot hits is pushed away from the shooter: level 4's target board
# stands free beside the barrels. It also takes the gun's damage.
pref set string level_name level_4
pref set int level_num 4
load main_scene
frames 2
press pause_resume.Instruction_panel
seconds 0.5
near Target.position.z 11.376 0.001
aim target
press Gun.shoot
seconds 1.5
expect Target.health 40
expect Gun.num_bottles 0
expect pref.num_shots 14
# The board stands at (-0.046, 0, 11.376), facing the stage (turned 15 degrees left). The push
# goes along the back of the board, away from the shooter: it slides on between 2 cm and 1 m.
near Target.position.z 11.885 0.485
near Target.position.x -0.15 0.2
