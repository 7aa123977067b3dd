// The gameplay scene's buttons: instructions, pause, restart, next level, home.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/media/media.hpp"
#include "platform/ui/ui.hpp"
#include "progress/shared_statics.hpp"

namespace br {

class pause_resume : public Behaviour<pause_resume> {
    BR_CLASS_NAME(pause_resume)
public:
    static inline bool start_timer = false;
    static inline int& homechk = shared::homechk;
    static inline int& CheckNext = shared::CheckNext;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() {
        start_timer = false;
        homechk = 0;
        CheckNext = 0;
    }

    ObjectRef touch_canvas;
    ObjectRef pause_canvas;
    ObjectRef rateuspanel;
    ObjectRef loading_canvas;
    ObjectRef instruction;
    Ref<Text> noInternet;
    Ref<AudioSource> music;
    std::string level_name;
    int level_num = 0;
    Ref<Canvas> touch;
    ObjectRef nextbtn;

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;

    void Instruction_panel();
    void pause_game();
    void resume_game();
    void restart_level();
    void next();
    void load_home();
    void load_levels();
    void MusicOn();
    void MusicOff();
    void rateUsyes();
    void rateUsNo();
    void quit();

    // The countdown runs and the controls are on: no panel, no pause, no outcome.
    bool in_play() const;
    // The pause for a player coming back from another app: pause_game without its interstitial.
    void pause_on_return();

private:
    // What pause_game does after asking for its ads.
    void hold_with_panel();
    Routine Wait1();
};

}  // namespace br
