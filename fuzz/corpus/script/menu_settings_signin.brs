# Settings: sign-in outcome with the install's picture, the graphics labels, and music that stays
# off for the rest of the run.
pref set int Pic1 1
load 1
frames 1
press start_game.Settings
expect start_game.settingsPanel shown
signin fail
press start_game.SignIn
expect start_game.signInButtonText "Sign in"
expect start_game.authStatus "Sign in Error"
expect start_game.Pic1 hidden
expect start_game.SignInButton shown
signin Bob
press start_game.SignIn
expect start_game.signInButtonText "Sign out"
expect start_game.authStatus Bob
expect start_game.SignInButton hidden
expect start_game.Pic1 shown
expect start_game.Pic2 hidden
expect start_game.Pic3 hidden
press start_game.Sprv
expect start_game.lowtxt shown
expect start_game.hightxt hidden
press start_game.PP
expect urls.last https://brasslantern.example/bottle-range/privacy
press start_game.MusicOff
expect volume 0
expect start_game.CheckSoundOnKeOff 0
press start_game.Scross
expect start_game.settingsPanel hidden
load 1
frames 1
expect volume 0
expect start_game.MusicOnBtn shown
expect start_game.MusicOffBtn hidden
expect start_game.Pic1 hidden
