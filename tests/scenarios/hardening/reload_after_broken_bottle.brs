# Found by the script fuzz target: a scene reload after a bottle broke read a freed physics body
# (World::remove waking what touched it). Exits 0 either way; the sanitizer build reports the read.
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 3
seconds 0.5
load main_scene
frames 1
expect scene "2 main_scene"
