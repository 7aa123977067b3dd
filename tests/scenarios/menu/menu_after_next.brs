# After a level's Next button the following menu entry opens on the level list, once.
set pause_resume.CheckNext 1
load 1
frames 1
expect start_game.level_select shown
expect start_game.Start_game hidden
expect start_game.gun_selection hidden
expect pause_resume.CheckNext 0
# The navigation state is the one the gun panel's way in leaves (see back_after_next.brs).
expect start_game.panel 4
load 1
frames 1
expect start_game.Start_game shown
expect start_game.level_select hidden
