# The chosen gun survives a menu entry only once the player has come back through a level's home
# button in this run; before that every entry starts with gun 0.
load 1
frames 1
press start_game.level_selection
press start_game.nxt
press start_game.nxt
expect start_game.ws 2
expect start_game.gun[2] shown
load 1
frames 1
expect start_game.ws 0
expect start_game.gun[0] shown
expect start_game.gun[2] hidden
# the gameplay scene's home button leaves this mark for the rest of the run
set pause_resume.homechk 1
press start_game.level_selection
press start_game.nxt
press start_game.nxt
press start_game.nxt
load 1
frames 1
expect start_game.ws 3
expect start_game.gun[3] shown
expect start_game.gunspecs[3] shown
expect start_game.gun[0] hidden
