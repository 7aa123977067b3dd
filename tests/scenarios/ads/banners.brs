# The ad controller's banners in the order the ad service gets them. It comes with the start-up
# scene, where it takes any banner away before loading. Every Show first hides and then destroys
# the primary network's banner; the top-right banner goes up at top-left; every Remove takes the
# primary network's banner away, whichever banner its name speaks of.
load 0
frames 1
expect ads.count 5
expect ads[0] "hide-banner primary"
expect ads[1] "destroy-banner primary"
expect ads[2] "load-interstitial default"
expect ads[3] "load-rewarded default"
expect ads[4] initialize
call AdsScript.ShowTopCenterBanner
expect ads[5] "hide-banner primary"
expect ads[6] "destroy-banner primary"
expect ads[7] "show-banner primary top standard"
call AdsScript.ShowTopRightBanner
expect ads[8] "hide-banner primary"
expect ads[9] "destroy-banner primary"
expect ads[10] "show-banner default top-left standard"
call AdsScript.ShowTopLeftBanner
expect ads[13] "show-banner default top-left standard"
call AdsScript.ShowBothBottomNativeAds
expect ads[14] "hide-banner primary"
expect ads[15] "destroy-banner primary"
expect ads[16] "show-banner primary bottom-right 280x250"
expect ads[17] "show-banner primary bottom-left 280x250"
call AdsScript.RemoveTopRightBanner
expect ads.count 20
expect ads[18] "hide-banner primary"
expect ads[19] "destroy-banner primary"
# In play, with the controller kept from start-up: pausing puts the top banner up and shows a
# ready interstitial, resuming takes the banner away.
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
expect ads.count 20
press pause_resume.pause_game
expect ads.count 24
expect ads[20] "hide-banner primary"
expect ads[21] "destroy-banner primary"
expect ads[22] "show-banner primary top standard"
expect ads[23] "show-interstitial default"
press pause_resume.resume_game
expect ads.count 26
expect ads[24] "hide-banner primary"
expect ads[25] "destroy-banner primary"
# No default interstitial ready: the video network's is shown instead; neither: none.
ad interstitial off
press pause_resume.pause_game
expect ads.last "show-interstitial video"
press pause_resume.resume_game
ad video-interstitial off
press pause_resume.pause_game
expect ads.last "show-banner primary top standard"
expect ads.count 35
# The menu brings a second controller: it does the creation steps but the first (the ad service
# is already set up, so no second initialize), and goes.
load 1
expect ads.count 39
expect ads[35] "hide-banner primary"
expect ads[36] "destroy-banner primary"
expect ads[37] "load-interstitial default"
expect ads[38] "load-rewarded default"
frames 1
expect ads.count 39
