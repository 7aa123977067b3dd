# A bot wins level 1 by fighting: it walks up to each enemy and strikes until the enemy falls.
pref set int CurrentLevel 1
load "Scene 01"
dt 0.05
frames 2
move Player to EnemyAI
press PlayerCharacter.attack
seconds 0.4
press PlayerCharacter.attack
until EnemiesControl.NoOfEnemies 1 1
expect OnScreenMsgController.EnemiesCount "Enemies left : 1"
# the fallen enemy is cleared away, then the bot goes for the other one
until EnemyAI.DecrementedBefore false 4
move Player to EnemyAI
press PlayerCharacter.attack
seconds 0.4
press PlayerCharacter.attack
until OnScreenMsgController.ScreenMessage "You Win" 1
expect OnScreenMsgController.EnemiesCount "Enemies left : 0"
expect GameManager.Win_Game_Status true
until OnScreenMsgController.Win_Game_Panel shown 3.1
expect OnScreenMsgController.Loose_Game_Panel hidden
expect pref.LevelUnlocked2 1
