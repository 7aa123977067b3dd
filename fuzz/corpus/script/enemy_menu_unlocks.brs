# The flow's menu: a fresh install opens level 1 only; a stored 2 leaves a button as the scene set it
# up; back from the level panel writes its log line.
load starterMenueScene
frames 1
expect MainSelectionMenuePanel.MainMenuePanel shown
expect MainSelectionMenuePanel.LevelPanel hidden
expect pref.LevelUnlocked1 1
expect LevelUnlocker.List_of_LevelButtons[0] pressable
expect LevelUnlocker.List_of_LevelButtons[1] not-pressable
press MainSelectionMenuePanel.PlayGame
expect GameManager.In_Level_Panel_Selection 1
expect MainSelectionMenuePanel.LevelPanel shown
expect MainSelectionMenuePanel.MainMenuePanel hidden
press MainSelectionMenuePanel.Got_Main_Menue
expect log.last "back button called"
expect GameManager.In_Level_Panel_Selection 0
expect MainSelectionMenuePanel.MainMenuePanel shown
expect MainSelectionMenuePanel.LevelPanel hidden
# stored values: 2 keeps the set-up state (level 1 open, level 3 locked), 1 opens, 0 locks
pref set int LevelUnlocked1 2
pref set int LevelUnlocked2 0
pref set int LevelUnlocked3 2
pref set int LevelUnlocked4 1
load starterMenueScene
frames 1
expect pref.LevelUnlocked1 2
expect LevelUnlocker.List_of_LevelButtons[0] pressable
expect LevelUnlocker.List_of_LevelButtons[1] not-pressable
expect LevelUnlocker.List_of_LevelButtons[2] not-pressable
expect LevelUnlocker.List_of_LevelButtons[3] pressable
expect LevelUnlocker.List_of_LevelButtons[4] not-pressable
pref set int LevelUnlocked1 0
load starterMenueScene
frames 1
expect LevelUnlocker.List_of_LevelButtons[0] not-pressable
