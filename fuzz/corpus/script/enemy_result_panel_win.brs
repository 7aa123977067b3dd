# Winning level 4: three seconds after "You Win" the panel shows its won content and level 5 opens;
# replaying keeps level 5 open.
pref set int CurrentLevel 4
load "Scene 01"
dt 0.05
frames 2
expect OnScreenMsgController.EnemiesCount "Enemies left : 5"
call EnemiesControl.DecrementEnemie
call EnemiesControl.DecrementEnemie
call EnemiesControl.DecrementEnemie
call EnemiesControl.DecrementEnemie
call EnemiesControl.DecrementEnemie
expect OnScreenMsgController.ScreenMessage "You Win"
seconds 2.9
expect OnScreenMsgController.After_Game_Panel hidden
expect pref.LevelUnlocked5 <none>
seconds 0.2
expect OnScreenMsgController.After_Game_Panel shown
expect OnScreenMsgController.Win_Game_Panel shown
expect OnScreenMsgController.Loose_Game_Panel hidden
expect pref.LevelUnlocked5 1
press GameWinLooseManager.Restart_Level
frames 2
expect scenes.last "-1 Scene 01"
expect Levelmanager.Current_Level 4
expect OnScreenMsgController.EnemiesCount "Enemies left : 5"
expect pref.LevelUnlocked5 1
