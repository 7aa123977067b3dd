# A fresh install: splash for 3 s, a blank second, then the privacy panel; "Privacy" is 1 from the
# moment the panel shows; exactly one profile picture key is set, and it stays.
random 1
load 0
expect Loading.SplashPanel shown
expect Loading.PrivacyPanel hidden
frames 1
expect pref.Pic2 1
expect pref.Pic1 <none>
expect pref.Pic3 <none>
seconds 2.9
expect Loading.SplashPanel shown
seconds 0.15
expect Loading.SplashPanel hidden
expect Loading.PrivacyPanel hidden
expect pref.Privacy <none>
seconds 0.9
expect Loading.PrivacyPanel hidden
seconds 0.1
expect Loading.PrivacyPanel shown
expect pref.Privacy 1
# The app waits for the player.
seconds 5
expect scene "0 startup"
press Loading.PP
expect urls.count 1
expect urls.last https://brasslantern.example/bottle-range/privacy
press Loading.LoadGame
expect Loading.PrivacyPanel hidden
frames 1
expect scene "1 MainMenu"
# The next start: no panel, straight on to the menu after 4 s; the picture stays the same.
random 2
load 0
seconds 3.9
expect scene "0 startup"
expect Loading.PrivacyPanel hidden
seconds 0.2
expect scene "1 MainMenu"
expect pref.Pic2 1
expect pref.Pic3 <none>
expect urls.count 1
