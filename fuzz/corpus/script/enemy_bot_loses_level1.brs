# A bot that stands still loses level 1: the enemies walk up and strike until the player falls.
pref set int CurrentLevel 1
load "Scene 01"
dt 0.05
frames 2
seconds 2
expect PlayerCharacter.health 100
until PlayerCharacter.health 0 30
until OnScreenMsgController.ScreenMessage "You Loose !" 1
expect GameManager.Win_Game_Status false
expect OnScreenMsgController.EnemiesCount "Enemies left : 2"
until OnScreenMsgController.Loose_Game_Panel shown 3.1
expect OnScreenMsgController.Win_Game_Panel hidden
expect pref.LevelUnlocked2 <none>
