# Level 1 won with three stars: the complete panel.
ad interstitial off
ad video-interstitial off
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 2
aim bottle
press Gun.shoot
seconds 1.5
