# Level 12's launcher throws a bottle up and to the left every 3 s of game time from its first
# frame: the first at 3 s, the tenth at 30 s, and no eleventh. A bottle nobody shoots comes down in
# a catch zone and is out of play.
pref set string level_name level_12
pref set int level_num 12
load main_scene
# The level is shown in the first frame; its launcher starts in the second, at 0.033 s.
frames 2
expect add_force_script.temp 0
seconds 2.9
expect add_force_script.temp 0
expect add_force_script.bottles[0].shown hidden
seconds 0.2
expect add_force_script.temp 1
expect add_force_script.temp2 0
expect add_force_script.bottles[0].shown shown
seconds 0.3
# 0.4 s after the throw from (6, 0.95, 20) at (-8, 10, 0) m/s.
near add_force_script.bottles[0].position.x 2.8 0.3
near add_force_script.bottles[0].position.y 4.17 0.3
near add_force_script.bottles[0].position.z 20 0.01
seconds 2.0
expect add_force_script.bottles[0].shown hidden
dt 0.05
seconds 24.4
expect add_force_script.temp 9
expect add_force_script.bottles[9].shown hidden
seconds 0.3
expect add_force_script.temp 10
expect add_force_script.temp2 9
expect add_force_script.bottles[9].shown shown
seconds 6
expect add_force_script.temp 10
