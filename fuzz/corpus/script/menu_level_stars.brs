# Cleared count 5 with mixed stars: levels 1-5 show 3, 2, 1, 0, 3 stars; 2-5 green, 6 blue, the
# rest red, locked and not pressable.
pref set int level_complete 5
pref set int 1 3
pref set int 2 2
pref set int 3 1
pref set int 4 0
pref set int 5 3
load 1
frames 1
expect unlocking_level.three_star[0] shown
expect unlocking_level.no_star[0] hidden
expect unlocking_level.two_star[1] shown
expect unlocking_level.three_star[1] hidden
expect unlocking_level.one_star[2] shown
expect unlocking_level.no_star[2] hidden
expect unlocking_level.no_star[3] shown
expect unlocking_level.one_star[3] hidden
expect unlocking_level.three_star[4] shown
expect unlocking_level.no_star[5] shown
expect unlocking_level.three_star[5] hidden
expect unlocking_level.btn[0].image green
expect unlocking_level.btn[3].image green
expect unlocking_level.btn[4].image blue
expect unlocking_level.btn[4] pressable
expect unlocking_level.lock_btn[4] hidden
expect unlocking_level.btn[5].image red
expect unlocking_level.btn[5] not-pressable
expect unlocking_level.lock_btn[5] shown
expect unlocking_level.btn[28].image red
expect start_game.levelscleared[2] 5
# pick level 6 from the list
press start_game.level_selection
press start_game.wildWest
press start_game.set_level_number 6
expect pref.level_num 6
expect pref.level_name level_6
expect events.last "6 LevelStart|Level6=6|Level : 6=6"
expect start_game.loading shown
