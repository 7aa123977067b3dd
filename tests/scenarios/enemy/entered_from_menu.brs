# The menu's "ENEMY MODE" button leads into the enemy flow, and none of the flow's screens keeps
# the menu's top banner over its texts, however the flow is entered.
pref set int Privacy 1
load 1
seconds 0.5
expect banners.count 1
expect banners.last "primary top standard"
press start_game.enemy_mode
frames 1
expect scene.name enemy_preloader
expect banners.count 0
seconds 4.1
expect scene.name starterMenueScene
expect banners.count 0
press MainSelectionMenuePanel.PlayGame
press LevelSelectionmanager.SetSelectedLevel 1
frames 1
expect scene.name "Scene 01"
expect banners.count 0
frames 30
expect banners.count 0
expect OnScreenMsgController.EnemiesCount "Enemies left : 2"
# Back in the bottle game the menu puts its banner up again.
call EnemiesControl.DecrementEnemie
call EnemiesControl.DecrementEnemie
until OnScreenMsgController.After_Game_Panel shown 3.1
press GameWinLooseManager.open_bottle_menu
frames 1
expect scene "1 MainMenu"
seconds 0.5
expect banners.count 1
# Entered by name with a banner up (a script's load, --scene): the flow's scenes clear it too.
load "Scene 01"
expect banners.count 0
call AdsScript.ShowTopCenterBanner
expect banners.count 1
load starterMenueScene
expect banners.count 0
