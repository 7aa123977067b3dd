# "You Win" and then "You Loose !" within three seconds: both waits open the lost content.
pref set int CurrentLevel 1
load "Scene 01"
dt 0.05
frames 2
call EnemiesControl.DecrementEnemie
call EnemiesControl.DecrementEnemie
expect OnScreenMsgController.ScreenMessage "You Win"
seconds 1
set PlayerCharacter.health 0
until OnScreenMsgController.ScreenMessage "You Loose !" 1
until OnScreenMsgController.After_Game_Panel shown 2.5
expect OnScreenMsgController.Loose_Game_Panel shown
expect OnScreenMsgController.Win_Game_Panel hidden
expect pref.LevelUnlocked2 <none>
# put the panel away: the loss's own wait opens it again with the lost content
set OnScreenMsgController.After_Game_Panel.shown hidden
set OnScreenMsgController.Loose_Game_Panel.shown hidden
until OnScreenMsgController.After_Game_Panel shown 1.5
expect OnScreenMsgController.Loose_Game_Panel shown
expect pref.LevelUnlocked2 <none>
