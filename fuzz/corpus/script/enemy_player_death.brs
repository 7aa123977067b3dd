# The player falls while both enemies of level 1 target it: each reports "You Loose !" and lets go.
pref set int CurrentLevel 1
load "Scene 01"
dt 0.05
frames 2
expect EnemyAI.target shown
set GameManager.Win_Game_Status true
set PlayerCharacter.health 0
seconds 0.6
expect OnScreenMsgController.ScreenMessage "You Loose !"
expect GameManager.Win_Game_Status false
expect EnemyAI.target <none>
seconds 2
expect EnemyAI.target <none>
expect OnScreenMsgController.After_Game_Panel hidden
until OnScreenMsgController.After_Game_Panel shown 1
expect OnScreenMsgController.Loose_Game_Panel shown
expect OnScreenMsgController.Win_Game_Panel hidden
expect pref.LevelUnlocked2 <none>
