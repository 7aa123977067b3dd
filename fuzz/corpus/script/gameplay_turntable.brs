# Level 9's turntable turns 100 degrees per second of game time: 50 degrees in half a second, and
# 0.005 degrees in half a second while the game is paused (time scale 0.0001).
pref set string level_name level_9
pref set int level_num 9
load main_scene
# The level is shown in the first frame; the turntable's first turn is in the second (1/60 s).
frames 2
near Rotate.angle.y 1.6667 0.001
press pause_resume.Instruction_panel
dt 0.05
frames 10
near Rotate.angle.y 51.6667 0.001
press pause_resume.pause_game
expect timescale 0.0001
seconds 0.5
near Rotate.angle.y 51.6717 0.0002
press pause_resume.resume_game
seconds 0.5
near Rotate.angle.y 101.6717 0.001
