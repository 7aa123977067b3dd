// The referee of a level: countdown, win and loss, stars and coins.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/media/media.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class complete_failed : public Behaviour<complete_failed> {
    BR_CLASS_NAME(complete_failed)
public:
    static inline float timeleft = 1.0f;
    static inline bool temp = false;
    static inline int uc = 0;
    static inline int coins = 0;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() {
        timeleft = 1.0f;
        temp = false;
        uc = 0;
        coins = 0;
    }

    ObjectRef failed_canvas;
    ObjectRef complete_canvas;
    ObjectRef touch_canvas;
    ObjectRef shots_Rewarded_canvas;
    ObjectRef timer_Rewarded_canvas;
    Ref<AudioSource> music;
    ObjectRef rateuspanel;
    Ref<Text> timeout;
    Ref<Text> text;
    std::vector<Ref<Text>> paneltimeText;
    bool level_comp = false;
    Ref<Canvas> touch;
    bool lvl_cmp = false;
    int s = 0;
    ObjectRef infoPanel;
    std::vector<ObjectRef> Cpanelstars;
    ObjectRef clockticking;
    // Ours: why the level was lost, as one line under the failed panel's title.
    enum class LossReason { None, TimeOut, NoBullets, LetterFell };
    LossReason loss_reason = LossReason::None;
    Ref<Text> reason;

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;

    void level_failed();
    void level_complete();
    void unRewarded_video();
    void close();

private:
    Routine failed();
    Routine complete();
    Routine rateus();
    void refresh_panel_times();
    void run_countdown();
    void follow_live_rating();
    void test_outcome();
    void send_level_event(const char* suffix);
};

// The failed panel's reason line: "TIME RAN OUT", "OUT OF BULLETS", "A LETTER FELL", or nothing.
std::string loss_reason_text(complete_failed::LossReason why);

// The countdown as the player sees it: whole seconds, halves rounded to even ("45", "0", "-1").
std::string remaining_time_text(float seconds);

}  // namespace br
