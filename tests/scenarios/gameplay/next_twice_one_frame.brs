# Two presses of Next in one frame go on by one level only: once a button has asked for a scene
# load, further presses of buttons of the scene being left are not acted on in that frame. The
# level is won with one real shot on a stand-in count of one bottle, so the layout does not matter.
pref set string level_name level_7
pref set int level_num 7
pref set int level_complete 6
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
pref set int totalBottles 1
aim bottle
press Gun.shoot
frames 1
expect complete_failed.lvl_cmp true
expect pref.level_complete 7
seconds 1.1
expect complete_failed.complete_canvas.shown shown
press pause_resume.next
press pause_resume.next
expect pref.level_num 8
expect pref.level_name level_8
frames 2
expect scenes.last "2 main_scene"
expect pref.level_num 8
expect level_loading.levels[7].shown shown
expect level_loading.levels[8].shown hidden

# From level 19 two presses reach level 20, not a level 21 that set-up would turn into level 1.
pref set string level_name level_19
pref set int level_num 19
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
pref set int totalBottles 1
aim bottle
press Gun.shoot
frames 1
seconds 1.1
expect complete_failed.complete_canvas.shown shown
press pause_resume.next
press pause_resume.next
frames 2
expect pref.level_num 20
expect pref.level_name level_20
expect level_loading.levels[19].shown shown
expect level_loading.levels[0].shown hidden

# Restart and Next in one frame: the restart asked first, so the level stays the same.
pref set string level_name level_7
pref set int level_num 7
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
pref set int totalBottles 1
aim bottle
press Gun.shoot
frames 1
seconds 1.1
set pause_resume.CheckNext 0
press pause_resume.restart_level
press pause_resume.next
expect pref.level_num 7
expect pause_resume.CheckNext 0
frames 2
expect pref.level_num 7
expect level_loading.levels[6].shown shown
