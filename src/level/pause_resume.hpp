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

private:
    Routine Wait1();
};

}  // namespace br
