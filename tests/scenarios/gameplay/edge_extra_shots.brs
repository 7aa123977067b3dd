# The extra-shots grant after a time-out: five bullets and the level open again for one frame,
# then the clock, still at zero, loses it again. add_shots with no grant named does nothing.
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 2
press pause_resume.Instruction_panel
# Half-second frames: 30 s of countdown run out quickly.
dt 0.5
seconds 30.5
expect complete_failed.temp true
expect pref.num_shots 12
seconds 1
expect complete_failed.failed_canvas.shown shown
expect complete_failed.shots_Rewarded_canvas.shown shown
expect events.count 1
expect log.count 0
# No ad controller in this run, so the offer button only names the grant and gives it.
press test_reward.Get_button shots
expect test_reward.name1 shots
expect log.last "shots day day"
expect complete_failed.temp false
expect pref.num_shots 5
expect Gun.num_shot 5
expect complete_failed.failed_canvas.shown hidden
expect level_loading.touch enabled
frames 1
expect complete_failed.temp true
expect complete_failed.lvl_cmp false
expect pref.1 0
seconds 1
expect complete_failed.failed_canvas.shown shown
expect complete_failed.music.plays 2
expect events.count 2
expect events.last "1 Level_Fail|Level1=1|Level Level : 1=1"
# A new visit: lost by time again, then add_shots with no name and with an unknown one.
load main_scene
frames 2
press pause_resume.Instruction_panel
seconds 31.5
expect complete_failed.failed_canvas.shown shown
expect test_reward.name1 ""
call test_reward.add_shots
call test_reward.Get_button bullets
call test_reward.add_shots
frames 1
expect complete_failed.temp true
expect pref.num_shots 12
expect Gun.num_shot 12
expect complete_failed.failed_canvas.shown shown
expect level_loading.touch disabled
expect log.count 1
expect events.count 3
