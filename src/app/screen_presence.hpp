// Whether the game is on the screen, one rule for the window and the page: it leaves when the
// window loses focus, is minimised or unmapped, or the page is hidden, put away or blurred; while
// it is away no frame is drawn, no sound plays and no game time passes; coming back pauses a level
// that was in play.
#pragma once

#include "backend/gl/input.hpp"
#include "platform/engine/engine.hpp"

namespace br {

class ScreenPresence {
public:
    // Each reason to be away is kept on its own: the game is back when none is left.
    enum class Away { Unfocused = 1, Minimised = 2, Hidden = 4 };
    enum class Change { None, Left, Returned };

    void set_away(Away why, bool away);
    // The window's screen events of one poll, in the order they came.
    void apply(const render::InputFrame& in);
    bool on_screen() const { return reasons_ == 0; }
    // Once a host tick, after the events: Left the first tick away, Returned the first tick back
    // (also when the game left and came back between two ticks), None otherwise.
    Change take_change();
    // What coming back means for the game: a level in play is paused by its own pause panel
    // (one touch resumes); a menu, a panel or a paused level simply carries on.
    static void on_return(Engine& engine);
    // A level's countdown runs and its controls are on (what is drawn at the full rate).
    static bool level_in_play(Engine& engine);

private:
    int reasons_ = 0;
    bool left_ = false;      // away at some moment since the last take_change
    bool reported_ = false;  // Left was reported and Returned not yet
};

}  // namespace br
