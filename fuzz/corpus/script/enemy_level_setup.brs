# Level 2 chosen: only its set-up and start point are shown; the player stands on the start point
# before the first frame and on the level root after it.
pref set int CurrentLevel 2
load "Scene 01"
expect ObjectLevelController.PlayerStartPoints[1] shown
expect ObjectLevelController.PlayerStartPoints[0] hidden
expect ObjectLevelController.PlayerStartPoints[2] hidden
expect ObjectLevelController.PlayerStartPoints[4] hidden
expect Levelmanager.Player.position "40 0 -6"
expect ObjectLevelController.PlayerStartPoints[1].position "40 0 -6"
frames 1
expect Levelmanager.Current_Level 2
expect Levelmanager.List_of_Levels[1] shown
expect Levelmanager.List_of_Levels[0] hidden
expect Levelmanager.List_of_Levels[2] hidden
expect Levelmanager.List_of_Levels[3] hidden
expect Levelmanager.List_of_Levels[4] hidden
expect Levelmanager.Player.position "40 0 0"
expect Levelmanager.Level.position "40 0 0"
frames 1
expect OnScreenMsgController.EnemiesCount "Enemies left : 3"
expect EnemiesControl.NoOfEnemies 3
expect OnScreenMsgController.ScreenMessage ""
expect OnScreenMsgController.After_Game_Panel hidden
