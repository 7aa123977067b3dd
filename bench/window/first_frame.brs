# Start-up figure: the first frame of the start-up scene.
frames 1
