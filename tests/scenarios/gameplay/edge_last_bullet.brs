# Level 1 won with its very last bullet: one bottle, ten misses into the sky, then the twelfth
# shot breaks the other bottle. Bottles are tested before bullets, so no bullet left is still a
# win; the live rating has fallen to none, which pays what one star pays (10) and saves 1 star.
pref set string level_name level_1
pref set int level_num 1
pref set int Tcoins 0
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
# Look straight up: a shot from here hits nothing.
axes 0 10
frames 1
axes 0 0
press Gun.shoot
frames 1
press Gun.shoot
frames 1
expect stars.sc 2
# The pay follows the rating a frame late: the referee reads it before it is worked out.
press Gun.shoot
frames 1
expect stars.sc 1
expect complete_failed.coins 25
press Gun.shoot
frames 1
expect stars.sc 0
expect complete_failed.coins 10
press Gun.shoot
frames 1
press Gun.shoot
frames 1
press Gun.shoot
frames 1
press Gun.shoot
frames 1
press Gun.shoot
frames 1
press Gun.shoot
frames 1
expect Gun.num_shot 1
expect Gun.num_bottles 1
expect complete_failed.temp false
# The last bullet on the last bottle.
aim bottle
press Gun.shoot
expect pref.num_shots 0
expect pref.num_bottles 2
frames 1
expect complete_failed.lvl_cmp true
expect complete_failed.level_comp true
expect complete_failed.temp true
expect pref.1 1
expect pref.Tcoins 10
expect pref.level_complete 1
expect events.last "1 Level_Complete|Level1=1|Level Level : 1=1"
# Later frames with no bullet left do not turn it into a loss.
seconds 1.1
expect complete_failed.complete_canvas.shown shown
expect complete_failed.failed_canvas.shown hidden
expect complete_failed.Cpanelstars[0].shown shown
expect complete_failed.Cpanelstars[1].shown hidden
expect complete_failed.Cpanelstars[2].shown hidden
expect events.count 1
expect pref.1 1
