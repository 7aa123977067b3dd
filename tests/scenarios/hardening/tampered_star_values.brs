# Star records edited out of 0..3 (7 and -1): the level list shows no stars for those levels and
# keeps them open; the other levels show theirs; a win writes a real rating over the 7.
pref set int level_complete 5
pref set int 1 3
pref set int 2 -1
pref set int 3 7
load 1
frames 1
expect unlocking_level.three_star[0] shown
expect unlocking_level.no_star[1] shown
expect unlocking_level.one_star[1] hidden
expect unlocking_level.no_star[2] shown
expect unlocking_level.three_star[2] hidden
expect unlocking_level.two_star[2] hidden
expect unlocking_level.one_star[2] hidden
expect unlocking_level.btn[1] pressable
expect pref.3 7
pref set string level_name level_3
pref set int level_num 3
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
frames 3
expect complete_failed.lvl_cmp true
expect pref.3 3
expect pref.1 3
