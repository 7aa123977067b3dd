# The gun panel's bottom button for every gun and purchase state, and the two remote settings.
load 1
frames 1
press start_game.level_selection
# free guns
expect start_game.tolevelsbtn shown
press start_game.nxt
frames 1
expect start_game.tolevelsbtn shown
expect start_game.pumppurchasebtn hidden
# pump gun, not bought
press start_game.nxt
frames 1
expect start_game.pumppurchasebtn shown
expect start_game.tolevelsbtn hidden
expect start_game.riflepurchasebtn hidden
# rifle, not bought
press start_game.nxt
frames 1
expect start_game.riflepurchasebtn shown
expect start_game.tolevelsbtn hidden
expect start_game.pumppurchasebtn hidden
# back to the pistol after viewing the rifle
press start_game.previous
press start_game.previous
press start_game.previous
frames 1
expect start_game.ws 0
expect start_game.tolevelsbtn shown
expect start_game.riflepurchasebtn hidden
expect start_game.pumppurchasebtn hidden
# bought ones
pref set int pchk 1
pref set int rchk 1
set start_game.ws 2
frames 1
expect start_game.tolevelsbtn shown
set start_game.ws 3
frames 1
expect start_game.tolevelsbtn shown
expect start_game.riflepurchasebtn hidden
pref delete pchk
pref delete rchk
# the pump setting opens the pump gun but the rifle still asks to be bought
set start_game.RemotePumpGunUnlock 1
set start_game.ws 2
frames 1
expect start_game.tolevelsbtn shown
expect start_game.pumppurchasebtn hidden
set start_game.ws 3
frames 1
expect start_game.riflepurchasebtn shown
expect start_game.tolevelsbtn hidden
# the rifle setting opens every gun, the pump gun too
set start_game.RemotePumpGunUnlock 0
set start_game.RemoteShotGunlUnlock 1
frames 1
expect start_game.tolevelsbtn shown
expect start_game.riflepurchasebtn hidden
set start_game.ws 2
frames 1
expect start_game.tolevelsbtn shown
expect start_game.pumppurchasebtn hidden
