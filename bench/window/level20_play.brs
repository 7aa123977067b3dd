# Ten seconds of level 20 in play, the launcher throwing bottles.
pref set string level_name level_20
pref set int level_num 20
load main_scene
frames 2
press pause_resume.Instruction_panel
seconds 10
