# The road of one level from the first start of an install: start-up, menu, gun, level 1, win,
# back home, level 2 open and blue, level 1 with its stars, coins paid.
load 0
seconds 4.1
expect Loading.PrivacyPanel shown
press Loading.LoadGame
frames 2
expect scene "1 MainMenu"
expect DailyRewardsInterface.canvas.shown shown
press DailyRewardsInterface.buttonCloseWindow
expect start_game.totalCoins[0] 0
# the gun: the second free one
press start_game.level_selection
press start_game.nxt
expect start_game.ws 1
expect start_game.tolevelsbtn shown
press start_game.wildWest
expect start_game.level_select shown
# level 1
press start_game.set_level_number 1
expect pref.level_name level_1
expect pref.level_num 1
expect events.last "1 LevelStart|Level1=1|Level : 1=1"
frames 1
expect scene "2 main_scene"
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
frames 3
expect pref.1 3
expect pref.level_complete 1
expect pref.Tcoins 50
seconds 1.1
expect complete_failed.complete_canvas.shown shown
# home
press pause_resume.load_home
seconds 3.1
expect scene "1 MainMenu"
frames 1
expect start_game.Start_game shown
expect start_game.ws 1
expect start_game.gun[1] shown
expect start_game.totalCoins[0] 50
expect start_game.levelscleared[0] 1
expect unlocking_level.three_star[0] shown
expect unlocking_level.no_star[0] hidden
expect unlocking_level.btn[0].image blue
expect unlocking_level.btn[0] pressable
expect unlocking_level.lock_btn[0] hidden
expect unlocking_level.btn[1].image red
expect unlocking_level.btn[1] not-pressable
# the reward window does not open by itself a second time in this run
expect DailyRewardsInterface.canvas disabled
# and level 2 can be chosen
press start_game.level_selection
press start_game.wildWest
press start_game.set_level_number 2
frames 1
expect scene "2 main_scene"
expect pref.level_name level_2
