# The rate-us panel comes 2.25 s after a win when the progress, once raised by the win, is 2, 5,
# 8, 14 or 18, until the player has rated. Rating without network keeps the panel and asks again
# at the next prompt point; with network it opens the store page once and never asks again.
net off
pref set string level_name level_2
pref set int level_num 2
pref set int level_complete 1
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
# Quarter-second frames keep game time exact.
dt 0.25
frames 1
expect complete_failed.lvl_cmp true
expect pref.level_complete 2
frames 8
expect complete_failed.rateuspanel.shown hidden
frames 1
expect complete_failed.rateuspanel.shown shown
press pause_resume.rateUsyes
expect pause_resume.noInternet "NO INTERNET CONNECTION"
expect pause_resume.rateuspanel.shown shown
expect urls.count 0
expect pref.RateUsChk <none>
press pause_resume.rateUsNo
expect pause_resume.rateuspanel.shown hidden
expect pref.RateUsChk <none>
# Replaying level 1 at progress 5: asked again; rated this time, with network.
net on
pref set string level_name level_1
pref set int level_num 1
pref set int level_complete 5
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
frames 1
expect pref.level_complete 5
frames 8
expect complete_failed.rateuspanel.shown hidden
frames 1
expect complete_failed.rateuspanel.shown shown
press pause_resume.rateUsyes
expect urls.count 1
expect urls.last https://store.brasslantern.example/bottle-range
expect pause_resume.rateuspanel.shown hidden
expect pref.RateUsChk 1
# Rated: progress 8 is a prompt point, but no panel comes.
pref set int level_complete 8
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
frames 1
expect complete_failed.lvl_cmp true
seconds 3
expect complete_failed.rateuspanel.shown hidden
# Not yet rated again: 14 and 18 ask, 3 and a first win (progress 1) do not.
pref delete RateUsChk
pref set int level_complete 14
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
frames 1
frames 9
expect complete_failed.rateuspanel.shown shown
pref set int level_complete 18
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
frames 1
frames 9
expect complete_failed.rateuspanel.shown shown
pref set int level_complete 3
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
frames 1
expect complete_failed.lvl_cmp true
seconds 3
expect complete_failed.rateuspanel.shown hidden
pref delete level_complete
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
aim bottle
press Gun.shoot
frames 1
expect pref.level_complete 1
seconds 3
expect complete_failed.rateuspanel.shown hidden
expect urls.count 1
