# Level 20: seven bullets for thirteen bottles. Every shot breaks a bottle, the level is lost for
# lack of bullets with six left, and the extra-shots grant re-opens it after each loss until the
# last bottle breaks.
pref set string level_name level_20
pref set int level_num 20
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
frames 2
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 2
frames 1
expect pref.num_shots 0
expect Gun.num_bottles 7
expect complete_failed.temp true
expect complete_failed.lvl_cmp false
expect pref.20 0
seconds 1.1
expect complete_failed.failed_canvas.shown shown
expect complete_failed.shots_Rewarded_canvas.shown shown
press test_reward.Get_button shots
frames 1
expect pref.num_shots 5
expect Gun.shots 5
expect complete_failed.failed_canvas.shown hidden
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
frames 2
frames 1
expect Gun.num_bottles 12
expect complete_failed.lvl_cmp false
expect complete_failed.temp true
seconds 1.1
expect complete_failed.failed_canvas.shown shown
press test_reward.Get_button shots
frames 1
aim bottle
press Gun.shoot
frames 2
frames 1
expect complete_failed.lvl_cmp true
expect Gun.num_bottles 13
# Shots used after two grants: 7 - 4 = 3, fewer than the bottles, so the saved rating is 1.
expect pref.20 1
expect pref.level_complete 20
seconds 1.1
expect complete_failed.complete_canvas.shown shown
expect pause_resume.nextbtn.shown hidden
