# The Next button on level 7's complete panel writes level 8 to both level keys, marks the menu
# to open on its level list next time, takes the banner away and loads the gameplay scene again,
# which sets level 8 up at normal speed.
pref set string level_name level_7
pref set int level_num 7
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 1
expect complete_failed.lvl_cmp true
seconds 1.1
expect complete_failed.complete_canvas.shown shown
expect ads.last "show-interstitial default"
press pause_resume.next
expect pref.level_name level_8
expect pref.level_num 8
expect pause_resume.level_name level_8
expect pause_resume.level_num 8
expect pause_resume.CheckNext 1
expect timescale 1
expect ads.last "destroy-banner primary"
frames 2
expect scenes.count 2
expect scenes.last "2 main_scene"
expect pause_resume.CheckNext 1
expect pref.totalBottles 5
expect pref.totalShots 16
expect level_loading.totalBottles "/ 5"
expect level_loading.levels[7].shown shown
expect level_loading.levels[6].shown hidden
expect pause_resume.instruction.shown shown
expect complete_failed.complete_canvas.shown hidden
