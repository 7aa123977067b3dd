# The in-house ad panel on the pause panel draws twice each time the panel opens: whether to
# appear (0, 1 or 2: two in three bring it up) and which of the three pictures to show, that draw
# made even when it stays hidden. Nine openings over every pair of queued draws: six panels.
pref set string level_name level_1
pref set int level_num 1
random 0 0 1 1 2 2 0 1 1 2 2 0 0 2 1 0 2 1
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
# opening 1: draws 0 0
press pause_resume.pause_game
expect ShowCustomAd.CheckAdPanel 0
expect ShowCustomAd.CheckWhichAd 0
expect ShowCustomAd.CustomAdPanel.shown hidden
expect ShowCustomAd.Ads[0].shown hidden
press pause_resume.resume_game
# opening 2: draws 1 1
press pause_resume.pause_game
expect ShowCustomAd.CheckAdPanel 1
expect ShowCustomAd.CheckWhichAd 1
expect ShowCustomAd.CustomAdPanel.shown shown
expect ShowCustomAd.Ads[1].shown shown
expect ShowCustomAd.Ads[2].shown hidden
# The picture shown opens its own page.
press ShowCustomAd.CustomAdFunction
expect urls.last https://store.brasslantern.example/bottle-range
press pause_resume.resume_game
# opening 3: draws 2 2
press pause_resume.pause_game
expect ShowCustomAd.CheckAdPanel 2
expect ShowCustomAd.CheckWhichAd 2
expect ShowCustomAd.CustomAdPanel.shown shown
expect ShowCustomAd.Ads[2].shown shown
expect ShowCustomAd.Ads[0].shown hidden
press pause_resume.resume_game
# opening 4: draws 0 1
press pause_resume.pause_game
expect ShowCustomAd.CheckAdPanel 0
expect ShowCustomAd.CheckWhichAd 1
expect ShowCustomAd.CustomAdPanel.shown hidden
expect ShowCustomAd.Ads[1].shown hidden
press pause_resume.resume_game
# opening 5: draws 1 2
press pause_resume.pause_game
expect ShowCustomAd.CheckAdPanel 1
expect ShowCustomAd.CheckWhichAd 2
expect ShowCustomAd.CustomAdPanel.shown shown
expect ShowCustomAd.Ads[2].shown shown
expect ShowCustomAd.Ads[0].shown hidden
press pause_resume.resume_game
# opening 6: draws 2 0
press pause_resume.pause_game
expect ShowCustomAd.CheckAdPanel 2
expect ShowCustomAd.CheckWhichAd 0
expect ShowCustomAd.CustomAdPanel.shown shown
expect ShowCustomAd.Ads[0].shown shown
expect ShowCustomAd.Ads[1].shown hidden
# The picture shown opens its own page.
press ShowCustomAd.CustomAdFunction
expect urls.last https://store.brasslantern.example/halvex
press pause_resume.resume_game
# opening 7: draws 0 2
press pause_resume.pause_game
expect ShowCustomAd.CheckAdPanel 0
expect ShowCustomAd.CheckWhichAd 2
expect ShowCustomAd.CustomAdPanel.shown hidden
expect ShowCustomAd.Ads[2].shown hidden
press pause_resume.resume_game
# opening 8: draws 1 0
press pause_resume.pause_game
expect ShowCustomAd.CheckAdPanel 1
expect ShowCustomAd.CheckWhichAd 0
expect ShowCustomAd.CustomAdPanel.shown shown
expect ShowCustomAd.Ads[0].shown shown
expect ShowCustomAd.Ads[1].shown hidden
press pause_resume.resume_game
# opening 9: draws 2 1
press pause_resume.pause_game
expect ShowCustomAd.CheckAdPanel 2
expect ShowCustomAd.CheckWhichAd 1
expect ShowCustomAd.CustomAdPanel.shown shown
expect ShowCustomAd.Ads[1].shown shown
expect ShowCustomAd.Ads[2].shown hidden
press pause_resume.resume_game
expect urls.count 2
