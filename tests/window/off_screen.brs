# Level 3 in play in the real window; the test takes the window off the screen during each `live`
# (unmapped in the first, its focus given away in the second).
pref set string level_name level_3
pref set int level_num 3
load main_scene
frames 5
press pause_resume.Instruction_panel
frames 5
live 5
expect pause_resume.pause_canvas.shown shown
expect timescale 0.0001
press pause_resume.resume_game
frames 5
live 5
expect pause_resume.pause_canvas.shown shown
