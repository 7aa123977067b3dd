# The start-up splash.
load 0
seconds 1
