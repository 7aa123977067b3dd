# Level tiles beyond the twentieth: once open they answer "Coming soon" and load nothing.
pref set int level_complete 20
load 1
frames 1
press start_game.level_selection
press start_game.wildWest
expect unlocking_level.btn[19].image blue
expect unlocking_level.btn[19] pressable
expect unlocking_level.btn[20] not-pressable
expect start_game.levelpurchasebtns[19] hidden
press coming_soon.show 21
expect coming_soon.message "Coming soon"
expect coming_soon.message.shown shown
expect start_game.loading hidden
frames 2
expect scene "1 MainMenu"
expect start_game.level_select shown
seconds 2.1
expect coming_soon.message.shown hidden
