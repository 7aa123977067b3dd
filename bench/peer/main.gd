# Twenty bottles on lit ground under a procedural sky; logs the first drawn frame's wall-clock
# time and every frame interval, then quits after PEER_SECONDS.
extends Spatial

var out_path = ""
var seconds = 10.0
var started_us = 0
var last_us = 0
var frames = []
var first_logged = false

func _ready():
	out_path = OS.get_environment("PEER_OUT")
	if OS.get_environment("PEER_SECONDS") != "":
		seconds = float(OS.get_environment("PEER_SECONDS"))
	build_scene()
	VisualServer.connect("frame_post_draw", self, "_on_drawn")

func build_scene():
	var env = Environment.new()
	env.background_mode = Environment.BG_SKY
	# The smallest sky the look allows, so the peer pays as little as it can for it.
	var sky = ProceduralSky.new()
	sky.texture_size = ProceduralSky.TEXTURE_SIZE_256
	sky.radiance_size = Sky.RADIANCE_SIZE_32
	env.background_sky = sky
	var we = WorldEnvironment.new()
	we.environment = env
	add_child(we)
	var sun = DirectionalLight.new()
	sun.shadow_enabled = true
	sun.rotation_degrees = Vector3(-50, 30, 0)
	add_child(sun)
	var ground = MeshInstance.new()
	var plane = PlaneMesh.new()
	plane.size = Vector2(60, 60)
	ground.mesh = plane
	add_child(ground)
	var glass = SpatialMaterial.new()
	glass.albedo_color = Color(0.2, 0.7, 0.3)
	glass.roughness = 0.2
	for i in range(20):
		var b = MeshInstance.new()
		var c = CylinderMesh.new()
		c.top_radius = 0.03
		c.bottom_radius = 0.08
		c.height = 0.3
		b.mesh = c
		b.material_override = glass
		b.translation = Vector3((i % 5) * 0.5 - 1.0, 0.15, -6.0 - int(i / 5) * 0.6)
		add_child(b)
	var cam = Camera.new()
	cam.fov = 70
	cam.translation = Vector3(0, 1.6, 0)
	cam.rotation_degrees = Vector3(-8, 0, 0)
	add_child(cam)
	cam.current = true

func _on_drawn():
	var now = OS.get_ticks_usec()
	if not first_logged:
		first_logged = true
		log_line("first_frame_unix_ms %d" % OS.get_system_time_msecs())
		started_us = now
	else:
		frames.append((now - last_us) / 1000.0)
	last_us = now
	if now - started_us > seconds * 1e6:
		var text = ""
		for f in frames:
			text += "frame_ms %.3f\n" % f
		log_line(text)
		get_tree().quit()

func log_line(text):
	if out_path == "":
		print(text)
		return
	var f = File.new()
	if f.file_exists(out_path):
		f.open(out_path, File.READ_WRITE)
		f.seek_end()
	else:
		f.open(out_path, File.WRITE)
	f.store_string(text + "\n")
	f.close()
