// The referee of a level: countdown, win and loss, stars and coins.
#include "level/complete_failed.hpp"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "ads/AdsScript.hpp"
#include "level/pause_resume.hpp"
#include "level/stars.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/services/signin.hpp"
#include "platform/ui/refs.hpp"
#include "progress/keys.hpp"
#include "progress/saturating.hpp"
#include "servers/prefs/store.hpp"

namespace br {

// Runs a level from its countdown to its result. Each update moves the clock, copies the live star
// rating into the panel and the coin pay, and tests for a win or a loss until one is reached; the
// result then saves the stars and starts a routine that opens the matching panel a second later.
// Bottle and bullet counts arrive through the saved prefs, while statics link the other classes:
// pause_resume::start_timer releases the clock, `uc` set to 1 requests fresh panel times, and
// `temp` ends the testing once the level is decided.
std::string remaining_time_text(float seconds) {
    // lrint rounds halves to even in the default rounding mode: 44.5 -> 44, 45.5 -> 46.
    return std::to_string(std::lrint(static_cast<double>(seconds)));
}

void complete_failed::bind(ClassBindings& b) {
    b.static_field("timeleft", &timeleft);
    b.static_field("temp", &temp);
    b.static_field("uc", &uc);
    b.static_field("coins", &coins);
    b.field("failed_canvas", &complete_failed::failed_canvas);
    b.field("complete_canvas", &complete_failed::complete_canvas);
    b.field("touch_canvas", &complete_failed::touch_canvas);
    b.field("shots_Rewarded_canvas", &complete_failed::shots_Rewarded_canvas);
    b.field("timer_Rewarded_canvas", &complete_failed::timer_Rewarded_canvas);
    b.field("music", &complete_failed::music);
    b.field("rateuspanel", &complete_failed::rateuspanel);
    b.field("timeout", &complete_failed::timeout);
    b.field("reason", &complete_failed::reason);
    b.field("text", &complete_failed::text);
    b.field("paneltimeText", &complete_failed::paneltimeText);
    b.field("level_comp", &complete_failed::level_comp);
    b.field("touch", &complete_failed::touch);
    b.field("lvl_cmp", &complete_failed::lvl_cmp);
    b.field("s", &complete_failed::s);
    b.field("infoPanel", &complete_failed::infoPanel);
    b.field("Cpanelstars", &complete_failed::Cpanelstars);
    b.field("clockticking", &complete_failed::clockticking);
    b.op("level_failed", &complete_failed::level_failed);
    b.op("level_complete", &complete_failed::level_complete);
    b.op("unRewarded_video", &complete_failed::unRewarded_video);
    b.op("close", &complete_failed::close);
}

// The statics outlive a scene load, so a new level must clear `temp` and `uc` here or it would
// begin as already decided. level_loading::load_level writes both keys::time and `timeleft`, so
// with a table row the clock starts right whichever of the two start methods runs first.
void complete_failed::start() {
    timeleft = engine().prefs().get_float(keys::time);
    refs::set_enabled(timeout, false);
    lvl_cmp = false;
    level_comp = false;
    temp = false;
    s = 0;
    uc = 0;
    touch = refs::canvas_of(touch_canvas);
}

// The order matters. Panel times are copied before the clock moves, so they show the time at which
// the outcome was tested in the frame before; the live rating comes before the test, so a win pays
// the coins of the current rating.
void complete_failed::update() {
    refresh_panel_times();
    run_countdown();
    follow_live_rating();
    if (temp) return;
    test_outcome();
    if (timeleft < 6.0f) refs::show(clockticking, true);
}

void complete_failed::refresh_panel_times() {
    if (uc != 1) return;
    // A late frame can take the clock below zero before the loss is seen: -0.7 rounds to "-1",
    // which the panels show as "0".
    const std::string shown = remaining_time_text(timeleft);
    for (std::size_t i = 0; i < 3 && i < paneltimeText.size(); ++i)
        refs::set_text(paneltimeText[i], shown == "-1" ? "0" : shown);
    uc = 0;
}

// Does nothing until the instructions are closed. Once `s` is 1 the clock stands still, but its
// text and saved value are still written.
void complete_failed::run_countdown() {
    if (!pause_resume::start_timer) return;
    if (s == 0) timeleft -= engine().delta_time();
    refs::set_text(text, remaining_time_text(timeleft));
    engine().prefs().set_float(keys::time_remain, timeleft);
}

void complete_failed::follow_live_rating() {
    // Which of the three star pictures a rating shows, and what a win at that rating pays.
    struct Row {
        bool first, second, third;
        int pay;
    };
    // Best rating first, so the row index is 3 minus the rating: 3 takes row 0 and pays 50, 2
    // takes row 1 and pays 25, 1 takes row 2 and pays 10.
    static constexpr Row kRows[] = {
        {true, true, true, 50}, {true, true, false, 25}, {true, false, false, 10}};
    // Keeps the index inside the table. Outside 1 to 3 the pictures and `coins` stay as they were.
    if (stars::sc < 1 || stars::sc > 3) return;
    const Row& row = kRows[3 - stars::sc];
    refs::show(refs::entry(Cpanelstars, 0), row.first);
    refs::show(refs::entry(Cpanelstars, 1), row.second);
    refs::show(refs::entry(Cpanelstars, 2), row.third);
    coins = row.pay;
}

// The order of the tests settles ties. Running out of time beats breaking the last bottle in the
// same frame, and a last bullet that breaks the last bottle wins, because bottles are compared
// before bullets.
void complete_failed::test_outcome() {
    PrefStore& prefs = engine().prefs();
    if (timeleft <= 0.0f && !lvl_cmp) {
        refs::set_enabled(text, false);
        refs::set_enabled(timeout, true);
        loss_reason = LossReason::TimeOut;
        level_failed();
    } else if (prefs.get_int(keys::num_bottles) == prefs.get_int(keys::totalBottles)) {
        level_comp = true;
        prefs.set_int(keys::num_bottles, 0);
        level_complete();
    } else if (prefs.get_int(keys::num_shots) <= 0 && !level_comp) {
        prefs.set_int(keys::num_bottles, 0);
        loss_reason = LossReason::NoBullets;
        level_failed();
    }
}

// The suffix must bring its own leading space: level 7 with " Level_Fail" sends "7 Level_Fail",
// with the values "Level7" and "Level Level : 7" both set to 7.
void complete_failed::send_level_event(const char* suffix) {
    const int n = engine().prefs().get_int(keys::level_num);
    engine().analytics().send(
        fmt::format("{}{}", n, suffix),
        {{fmt::format("Level{}", n), n}, {fmt::format("Level Level : {}", n), n}});
}

// Does not set `loss_reason`: a caller that wants a certain line on the panel sets it first, as
// test_outcome does. Setting `temp` at once keeps the next update from finding the same loss and
// starting the routine again.
void complete_failed::level_failed() {
    uc = 1;
    temp = true;
    engine().prefs().set_int(keys::stars(engine().prefs().get_int(keys::level_num)), 0);
    start_routine("failed", failed());
    refs::show(infoPanel, false);
}

Routine complete_failed::failed() {
    refs::play(music);
    co_await seconds(1);
    refs::set_enabled(touch, false);
    refs::show(failed_canvas, true);
    if (reason) reason->text = loss_reason_text(loss_reason);
    send_level_event(" Level_Fail");
    refs::set_enabled(timeout, false);
    // The clock runs on during the one-second wait and stops only here; the panel times were
    // copied earlier and do not move with it.
    s = 1;
    AdsScript::ShowTopCenterBanner(engine());
    AdsScript::ShowAdOnLevelFail(engine());
}

void complete_failed::level_complete() {
    PrefStore& prefs = engine().prefs();
    uc = 1;
    temp = true;
    lvl_cmp = true;
    send_level_event(" Level_Complete");
    const int bottles = prefs.get_int(keys::totalBottles);
    // Bullets used are the level's total less those left.
    const int used =
        sub_saturating(prefs.get_int(keys::totalShots), prefs.get_int(keys::num_shots));
    // One bullet per bottle earns 3 stars and one extra earns 2. With 6 bottles and 8 bullets, 2
    // left means 6 used and 3 stars, 1 left means 7 used and 2 stars, none left means 8 used and 1
    // star.
    const int rating = used == bottles ? 3 : used == add_saturating(bottles, 1) ? 2 : 1;
    prefs.set_int(keys::stars(prefs.get_int(keys::level_num)), rating);
    start_routine("complete", complete());
    refs::show(infoPanel, false);
    // `coins` was set by follow_live_rating from stars::sc, not from `rating` above. The sum stops
    // at the integer limit instead of overflowing.
    prefs.set_int(keys::Tcoins, add_saturating(prefs.get_int(keys::Tcoins), coins));
    const int progress = prefs.get_int(keys::level_complete);
    const bool prompt_point =
        progress == 2 || progress == 5 || progress == 8 || progress == 14 || progress == 18;
    // pause_resume::rateUsyes saves RateUsChk as 1, which ends these prompts; declining leaves it
    // unset, so a later prompt point asks again.
    if (prefs.get_int(keys::RateUsChk) != 1 && prompt_point) start_routine("rateus", rateus());
}

Routine complete_failed::complete() {
    PrefStore& prefs = engine().prefs();
    const int n = prefs.get_int(keys::level_num);
    // Progress never goes down: winning level 3 again with 7 saved leaves 7. It is saved before
    // the wait, so it does not depend on the panel opening.
    if (prefs.get_int(keys::level_complete) <= n) prefs.set_int(keys::level_complete, n);
    refs::play(music);
    co_await seconds(1);
    refs::set_enabled(touch, false);
    refs::show(complete_canvas, true);
    s = 1;
    AdsScript::ShowTopCenterBanner(engine());
    AdsScript::ShowAdOnLevelCompleteOrPause(engine());
}

Routine complete_failed::rateus() {
    // Longer than the one second in complete(), so the rating panel comes up after the win panel.
    co_await seconds(2.25);
    refs::show(rateuspanel, true);
}

// Turning down the offered video counts as a loss. Both offer panels are hidden, whichever was
// open, and the time scale returns to normal before the loss routine starts.
void complete_failed::unRewarded_video() {
    temp = true;
    engine().set_time_scale(1.0f);
    refs::show(timer_Rewarded_canvas, false);
    refs::show(shots_Rewarded_canvas, false);
    level_failed();
}

void complete_failed::close() {
    unRewarded_video();
}

std::string loss_reason_text(complete_failed::LossReason why) {
    switch (why) {
        case complete_failed::LossReason::TimeOut:
            return "TIME RAN OUT";
        case complete_failed::LossReason::NoBullets:
            return "OUT OF BULLETS";
        case complete_failed::LossReason::LetterFell:
            return "A LETTER FELL";
        case complete_failed::LossReason::None:
            break;
    }
    // Reached for None, which leaves the reason line blank.
    return {};
}

BR_REGISTER_CLASS(complete_failed);

}  // namespace br
