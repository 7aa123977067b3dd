# Ten seconds of level 12 in play, the launcher throwing bottles.
pref set string level_name level_12
pref set int level_num 12
load main_scene
frames 2
press pause_resume.Instruction_panel
seconds 10
