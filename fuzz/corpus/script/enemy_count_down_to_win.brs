# Three enemies die one by one: the counter goes 3, 2, 1, 0 and "You Win" follows the third death.
# An enemy lying dead over several target searches is counted once.
pref set int CurrentLevel 2
load "Scene 01"
dt 0.05
frames 2
set PlayerCharacter.health 100000
expect OnScreenMsgController.EnemiesCount "Enemies left : 3"
set EnemyAI.health 0
seconds 2.5
expect EnemiesControl.NoOfEnemies 2
expect OnScreenMsgController.EnemiesCount "Enemies left : 2"
expect EnemyAI.DecrementedBefore true
expect EnemyAI.Audio.plays 1
expect OnScreenMsgController.ScreenMessage ""
# the body is cleared away; the next enemy is the first live one
until EnemyAI.DecrementedBefore false 2
set EnemyAI.health -5
seconds 1
expect OnScreenMsgController.EnemiesCount "Enemies left : 1"
until EnemyAI.DecrementedBefore false 4
set EnemyAI.health 0
seconds 1
expect OnScreenMsgController.EnemiesCount "Enemies left : 0"
expect OnScreenMsgController.ScreenMessage "You Win"
expect GameManager.Win_Game_Status true
