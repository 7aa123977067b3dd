# Two presses of the fire button landing in one frame (a tap plus Space, two fingers) on the same
# bottle, crate or target: what the first shot broke stays in the scene until the frame ends, and
# the second shot must not break or count it again. Both shots cost a bullet.
pref set string level_name level_1
pref set int level_num 1
pref set int Tcoins 0
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
press Gun.shoot
expect Gun.num_bottles 1
expect pref.num_bottles 1
expect Gun.glass_break.plays 1
expect Gun.num_shot 10
frames 1
expect Gun.num_bottles 1
expect pref.num_bottles 1
# One bottle of two still stands: the level goes on.
expect complete_failed.lvl_cmp false
expect complete_failed.temp false
frames 2
expect complete_failed.temp false

# The crate beside the table: one broken crate, one wood sound.
aim crate
press Gun.shoot
press Gun.shoot
expect Gun.wood_break.plays 1
expect Gun.num_bottles 1
frames 1

# The other bottle still breaks and wins the level.
aim bottle
press Gun.shoot
frames 1
expect Gun.num_bottles 2
expect complete_failed.lvl_cmp true

# A target the first shot finishes off takes no damage from the second one in that frame.
pref set string level_name level_11
pref set int level_num 11
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
set Target.health 10
aim target
press Gun.shoot
expect Target.health 0
press Gun.shoot
expect Target.health 0
frames 1
