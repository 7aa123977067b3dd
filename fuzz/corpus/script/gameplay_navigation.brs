# Ways out of a level that end in the scenes of this part: the level list from the pause panel
# goes through "level_selection" to the menu, which opens on its level list at normal speed; the
# ad gate stays until its continue button loads the gameplay scene.
pref set string level_name level_3
pref set int level_num 3
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
press pause_resume.pause_game
press pause_resume.load_levels
expect timescale 0.0001
frames 1
expect scene "-1 level_selection"
frames 3
expect scene "1 MainMenu"
expect timescale 1
expect pause_resume.CheckNext 0
expect start_game.level_select.shown shown
load ad_gate
dt 0.5
frames 20
expect scene "-1 ad_gate"
press StopAds.GoToGame
frames 1
expect scene "2 main_scene"
