# An install that has seen the privacy panel before: 3 s of splash, 1 s more, then the menu.
pref set int Privacy 1
pref set int Pic3 1
load 0
frames 1
seconds 2.95
expect Loading.SplashPanel shown
seconds 0.1
expect Loading.SplashPanel hidden
seconds 0.9
expect scene "0 startup"
seconds 0.1
expect scene "1 MainMenu"
expect scenes.count 2
expect pref.Pic3 1
expect pref.Pic1 <none>
expect pref.Pic2 <none>
# The ad controller of the start-up scene lives on; the menu's copy removed itself.
expect timescale 1
