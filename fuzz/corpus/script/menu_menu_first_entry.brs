# The first entry into the menu on a fresh install: main panel, no coins, nothing cleared, gun 0,
# music on, overlays down; the top banner comes a moment later.
load 1
expect start_game.Start_game shown
expect start_game.gun_selection hidden
expect start_game.level_select hidden
expect start_game.loading hidden
expect start_game.quit hidden
expect start_game.totalCoins[0] 0
expect start_game.levelscleared[0] 0
expect start_game.levelscleared[1] 0
expect start_game.levelscleared[2] 0
expect start_game.ws 0
frames 2
expect start_game.gun[0] shown
expect start_game.gun[1] hidden
expect start_game.gunspecs[0] shown
expect start_game.gunspecs[3] hidden
expect start_game.MusicOffBtn shown
expect start_game.MusicOnBtn hidden
expect volume 1
expect start_game.panel 1
expect pref.mode free
expect pref.car 1
expect ads.last "show-banner primary top standard"
# back on the main panel changes nothing visible
call start_game.back
expect start_game.Start_game shown
expect start_game.panel 1
