# The remote bullet bonus: when the remote setting names the level being played, its bullets grow
# by the bonus once per visit, and the count starts again from the new total (shots already fired
# are given back). A setting naming another level does nothing; a new visit gets the bonus again.
pref set string level_name level_4
pref set int level_num 4
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
expect level_loading.RemoteStageCheck level_0
expect pref.RSC level_0
# Six shots into the sky: 9 of 15 left, and the live rating is down to none.
axes 0 10
frames 1
axes 0 0
press Gun.shoot
frames 1
press Gun.shoot
frames 1
press Gun.shoot
frames 1
press Gun.shoot
frames 1
press Gun.shoot
frames 1
press Gun.shoot
frames 1
expect pref.num_shots 9
expect stars.sc 0
set level_loading.RemoteStageCheck level_5
set level_loading.RemoteBulletAdd 5
frames 2
expect pref.totalShots 15
expect pref.num_shots 9
expect pref.RSC level_0
set level_loading.RemoteStageCheck level_4
frames 1
expect pref.RSC level_4
expect level_loading.AssignBullets 20
expect pref.totalShots 20
expect pref.num_shots 20
expect Gun.num_shot 20
expect level_loading.totalShots 20
expect level_loading.totalShotsOnIns "Bullets  :  20"
expect Gun.panelbulletsLeft[0] 20
frames 1
expect stars.sc 3
# Once per visit: later frames and shots do not add it again.
frames 30
expect pref.totalShots 20
press Gun.shoot
frames 5
expect pref.num_shots 19
expect Gun.num_shot 19
expect pref.totalShots 20
# A new visit of the level starts from the table's 15 and takes the bonus again.
press pause_resume.pause_game
press pause_resume.restart_level
frames 2
expect scene "2 main_scene"
expect pref.RSC level_0
expect level_loading.RemoteStageCheck level_0
expect pref.totalShots 15
set level_loading.RemoteBulletAdd 5
set level_loading.RemoteStageCheck level_4
frames 1
expect pref.totalShots 20
expect pref.num_shots 20
expect level_loading.totalShotsOnIns "Bullets  :  20"
