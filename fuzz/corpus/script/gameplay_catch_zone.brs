# A body entering a catch zone tagged "bottle_trigger" takes the bottle thrown last out of play,
# whatever the body is: after the third throw, level 12's target board dropped into the zone hides
# bottle 2 while it is still in the air.
pref set string level_name level_12
pref set int level_num 12
load main_scene
frames 2
press pause_resume.Instruction_panel
dt 0.05
seconds 9.2
expect add_force_script.temp 3
expect add_force_script.temp2 2
expect add_force_script.bottles[2].shown shown
# The first two came down in the zone on their own, each caught while it was the last thrown.
expect add_force_script.bottles[0].shown hidden
expect add_force_script.bottles[1].shown hidden
expect log.count 2
move target -11 1.5 20
seconds 0.5
expect add_force_script.bottles[2].shown hidden
expect log.count 3
expect log.last ontrigger
expect Gun.num_bottles 0
