# The ad controller's videos. The coin video pays 150 the moment it is asked for, not when it
# ends; without network or with no video ready it pays nothing and shows nothing. On the failed
# panel each offer button first plays the video (the video service's, else the video network's
# interstitial), and the grant follows whether or not a video could be shown.
pref set int Tcoins 40
load 0
frames 1
expect ads.count 5
net off
call AdsScript.freecoins
expect pref.Tcoins 40
net on
ad video-interstitial off
call AdsScript.freecoins
expect pref.Tcoins 40
expect ads.count 5
ad video-interstitial on
call AdsScript.freecoins
expect pref.Tcoins 190
expect ads.count 6
expect ads.last "show-interstitial video"
call AdsScript.freecoins
expect pref.Tcoins 340
# The offers, with the controller kept from start-up.
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 2
press pause_resume.Instruction_panel
dt 0.5
seconds 31.5
expect complete_failed.failed_canvas.shown shown
ad video on
press test_reward.Get_button shots
expect ads.last show-video
expect pref.num_shots 5
frames 1
seconds 1
expect complete_failed.failed_canvas.shown shown
ad video off
press test_reward.Get_button shots
expect ads.last "show-interstitial video"
expect pref.num_shots 5
frames 1
seconds 1
ad video-interstitial off
expect ads.count 21
press test_reward.Get_button timer
expect ads.count 21
expect complete_failed.temp false
near complete_failed.timeleft 9.5 0.6
expect complete_failed.failed_canvas.shown hidden
