# Level 1 right after set-up: counters, instruction panel, the controls off, the player on its stage,
# the chosen gun in hand; then the countdown once the instruction panel is closed.
pref set string level_name level_1
pref set int level_num 1
set start_game.ws 2
load main_scene
frames 2
expect pref.totalBottles 2
expect pref.totalShots 12
expect pref.num_shots 12
expect pref.num_bottles 0
expect pref.time 30
expect Gun.num_shot 12
expect complete_failed.timeleft 30
expect level_loading.totalBottles "/ 2"
expect level_loading.totalShots 12
expect level_loading.totalBottlesOnIns "Bottles  :  2"
expect level_loading.totalShotsOnIns "Bullets  :  12"
expect Gun.destoyed_bottles 0
expect Gun.shots 12
expect Gun.panelbulletsLeft[1] 12
expect complete_failed.text 30
expect complete_failed.clockticking.shown hidden
expect pause_resume.instruction.shown shown
expect level_loading.touch disabled
expect level_loading.levels[0].shown shown
expect level_loading.levels[1].shown hidden
expect level_loading.graveyard.shown hidden
expect level_loading.Player.position "0 0.3 0"
expect level_loading.gun[2].shown shown
expect level_loading.gun[0].shown hidden
expect level_loading.gun[3].shown hidden
# The mission text types itself out while the panel is up: 42 letters, 43 steps of 0.03 s.
seconds 1.6
expect AnimatedText.TextArea "Two bottles on the table. Break them both!"
press pause_resume.Instruction_panel
frames 1
expect level_loading.touch enabled
expect pause_resume.instruction.shown hidden
seconds 1
expect complete_failed.text 29
expect pref.num_shots 12
