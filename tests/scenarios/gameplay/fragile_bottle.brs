# Level 10's fragile bottle (destructable_bottle) swaps itself for its broken model when something
# drops onto it, and that bottle is not counted: here a green bottle lands on it.
pref set string level_name level_10
pref set int level_num 10
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
expect destructable_bottle.destructed_bottle.shown hidden
near destructable_bottle.position.x 1.734 0.001
near destructable_bottle.position.z 12.341 0.001
move GB 1.734 1.0 12.341
seconds 1
expect burst_pieces.shown shown
near burst_pieces.position.x 1.734 0.001
near burst_pieces.position.z 12.341 0.001
expect Gun.num_bottles 0
expect pref.num_bottles 0
expect complete_failed.temp false
