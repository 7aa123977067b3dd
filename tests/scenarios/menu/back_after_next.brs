# After a level's Next button (or the pause panel's level-list button) the menu opens on the
# level list; its back leads to the gun panel, and the gun panel's back to the main panel, from
# where the daily rewards, settings, quit and enemy mode are within reach again.
pref set int Privacy 1
set pause_resume.CheckNext 1
load 1
frames 1
press DailyRewardsInterface.buttonCloseWindow
expect start_game.level_select shown
expect start_game.Start_game hidden
expect start_game.gun_selection hidden
press start_game.backfromwildWest
frames 1
expect start_game.level_select hidden
expect start_game.gun_selection shown
press start_game.back
frames 1
expect start_game.gun_selection hidden
expect start_game.Start_game shown
press start_game.quit_panel
expect start_game.quit shown
press start_game.quit_no
press start_game.Settings
expect start_game.settingsPanel shown
press start_game.Scross
press start_game._Daily_reward
expect DailyRewardsInterface.canvas.shown shown
press DailyRewardsInterface.buttonCloseWindow
# The way in from the pause panel's level-list button, in a later visit of the same run.
pref set string level_name level_3
pref set int level_num 3
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
press pause_resume.pause_game
press pause_resume.load_levels
until scene.name MainMenu 1
frames 1
expect start_game.level_select shown
press start_game.backfromwildWest
press start_game.back
frames 1
expect start_game.Start_game shown
expect start_game.gun_selection hidden
press start_game.enemy_mode
frames 1
expect scene.name enemy_preloader
