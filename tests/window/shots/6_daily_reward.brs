# The daily-reward window on a first run, day 1 waiting.
pref set int Privacy 1
load 1
seconds 1
