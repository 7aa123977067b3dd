# A broken bottle's shards fly apart and fall, and they and the glass burst stay in the scene as
# long as the level is played; they go only with the scene.
pref set string level_name level_2
pref set int level_num 2
load main_scene
frames 2
press pause_resume.Instruction_panel
frames 1
aim bottle
press Gun.shoot
frames 1
expect Gun.XP.shown shown
expect Gun.XP.plays 1
expect burst_pieces.pieces 24
near burst_pieces.pieces[0].position.y 0.83 0.1
seconds 0.3
# In the air, above the table top.
near burst_pieces.pieces[0].position.y 1.1 0.3
dt 0.1
seconds 60
expect Gun.XP.shown shown
expect burst_pieces.pieces 24
expect burst_pieces.shown shown
# Come down: on the table top (0.8 m; a shard lying across another a few centimetres higher) or on
# the ground.
near burst_pieces.pieces[0].position.y 0.43 0.43
near burst_pieces.pieces[6].position.y 0.43 0.43
near burst_pieces.pieces[23].position.y 0.43 0.43
expect Gun.num_bottles 1
