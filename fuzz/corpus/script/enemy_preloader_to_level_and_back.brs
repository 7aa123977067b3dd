# The whole flow: preloader, menu, level 2 won, back on the level panel with level 3 open.
pref set int LevelUnlocked2 1
load enemy_preloader
dt 0.05
seconds 3.9
expect scene.name enemy_preloader
seconds 0.2
expect scene.name starterMenueScene
press MainSelectionMenuePanel.PlayGame
press LevelSelectionmanager.SetSelectedLevel 2
expect pref.CurrentLevel 2
expect LevelSelectionmanager.LoadingPanel shown
frames 1
expect scene.name "Scene 01"
frames 1
call EnemiesControl.DecrementEnemie
call EnemiesControl.DecrementEnemie
call EnemiesControl.DecrementEnemie
until OnScreenMsgController.Win_Game_Panel shown 3.1
expect pref.LevelUnlocked3 1
press GameWinLooseManager.Set_Panel_Selection_state 1
frames 1
expect scene.name starterMenueScene
frames 1
expect MainSelectionMenuePanel.LevelPanel shown
expect MainSelectionMenuePanel.MainMenuePanel hidden
expect LevelUnlocker.List_of_LevelButtons[2] pressable
expect LevelUnlocker.List_of_LevelButtons[3] not-pressable
press MainSelectionMenuePanel.Got_Main_Menue
press MainSelectionMenuePanel.open_bottle_menu
frames 1
expect scene "1 MainMenu"
