// Leaving the screen and coming back, for every host with a screen.
#include "app/screen_presence.hpp"

#include "level/pause_resume.hpp"

namespace br {

// Keeps the reasons for being away as bits and reports each departure and return once. Events
// reach set_away through apply, and take_change then compares the bits with what was last
// reported. Unfocused and hidden together make 1 | 4 = 5; regaining focus leaves 4, so the game is
// still away.
void ScreenPresence::set_away(Away why, bool away) {
    const int bit = static_cast<int>(why);
    reasons_ = away ? reasons_ | bit : reasons_ & ~bit;
    if (away) left_ = true;
}

void ScreenPresence::apply(const render::InputFrame& in) {
    using Event = render::ScreenEvent;
    for (const Event e : in.screen) {
        switch (e) {
            case Event::FocusLost:
            case Event::FocusGained:
                set_away(Away::Unfocused, e == Event::FocusLost);
                break;
            case Event::Minimised:
            case Event::Restored:
                set_away(Away::Minimised, e == Event::Minimised);
                break;
            case Event::Hidden:
            case Event::Shown:
                set_away(Away::Hidden, e == Event::Hidden);
                break;
        }
    }
}

ScreenPresence::Change ScreenPresence::take_change() {
    const bool was_away = left_;
    // Read into was_away first, then set again while the game is still away.
    left_ = !on_screen();
    if (!on_screen()) {
        if (reported_) return Change::None;
        reported_ = true;
        return Change::Left;
    }
    // A leave and return between two ticks has no Left reported, but was_away is true, so Returned
    // is still given.
    if (!reported_ && !was_away) return Change::None;
    reported_ = false;
    return Change::Returned;
}

bool ScreenPresence::level_in_play(Engine& engine) {
    const pause_resume* buttons = engine.find_component<pause_resume>();
    return buttons && buttons->active() && buttons->in_play();
}

void ScreenPresence::on_return(Engine& engine) {
    if (level_in_play(engine)) engine.find_component<pause_resume>()->pause_on_return();
}

}  // namespace br
