# The runner's own words, end to end on the game's scenes.
expect scene "-1 "
pref set int level_num 3
pref set float time 30.5
load 2
expect scene "2 main_scene"
frames 2
seconds 0.5
expect pref.time 30.5
set timescale 0.0001
expect timescale 0.0001
near pref.time 30.4 0.2
set start_game.ws 2
expect start_game.ws 2
load MainMenu
expect start_game.ws 2
expect scenes.last "1 MainMenu"
expect scenes[0] "2 main_scene"
net off
clock +25
random 1 2
signin fail
pause
resume
