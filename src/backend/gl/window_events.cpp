// SDL events to the game's input: mouse and touch as pointers, keys, focus and quitting.
#include "backend/gl/gl.hpp"  // epoxy goes in before SDL

#include <SDL.h>

#include "backend/gl/window.hpp"

namespace br::render {

namespace {

// Focus changes set a flag and also append to in.screen. The list keeps the order when a loss and
// a regain fall in one poll, where both flags end up true. Minimising, restoring, hiding and
// showing go into the list alone.
void window_event(const SDL_WindowEvent& e, InputFrame& in, PointerTracker& pointers) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            in.focus_lost = true;
            in.screen.push_back(ScreenEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            in.focus_gained = true;
            in.screen.push_back(ScreenEvent::FocusGained);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            in.screen.push_back(ScreenEvent::Minimised);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            in.screen.push_back(ScreenEvent::Restored);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            in.screen.push_back(ScreenEvent::Hidden);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            in.screen.push_back(ScreenEvent::Shown);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            in.quit = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The event carries the new size in window coordinates, the units SDL_GetWindowSize
            // gives, not the drawable pixels that size() returns.
            pointers.set_window(glm::vec2(e.data1, e.data2));
            break;
        default:
            break;
    }
}

void key_event(const SDL_KeyboardEvent& e, InputFrame& in) {
    // Repeats from a held key are dropped, so holding space sets fire only in the poll that sees
    // the press.
    if (e.repeat) return;
    if (e.keysym.sym == SDLK_SPACE) in.fire = true;
    if (e.keysym.sym == SDLK_ESCAPE || e.keysym.sym == SDLK_AC_BACK) in.escape = true;
}

}  // namespace

void Window::wait_for_events(int timeout_ms) {
    // With a null event pointer SDL leaves the waiting event in its queue, so the next poll()
    // still receives it.
    SDL_WaitEventTimeout(nullptr, timeout_ms);
}

// Drains SDL's queue into one InputFrame, so events since the last call arrive together. fingers_
// and pointers_ outlive the call, because a touch usually spans many polls.
InputFrame Window::poll() {
    // Restarts the clock frame_work_ended() reads. With the flag below cleared, a poll that no
    // draw() follows is never timed.
    frame_started_ = SDL_GetPerformanceCounter();
    drawn_since_poll_ = false;
    InputFrame in;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::vec2 window(static_cast<float>(ww), static_cast<float>(wh));
    in.window = window;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                in.quit = true;
                break;
            case SDL_WINDOWEVENT:
                window_event(e.window, in, pointers_);
                break;
            // Going to the background is reported as a lost focus and a hidden window at once,
            // though the list gets only Hidden.
            case SDL_APP_WILLENTERBACKGROUND:
                in.focus_lost = true;
                in.screen.push_back(ScreenEvent::Hidden);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                in.focus_gained = true;
                in.screen.push_back(ScreenEvent::Shown);
                break;
            case SDL_KEYDOWN:
                key_event(e.key, in);
                break;
            // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID: those are skipped.
            case SDL_MOUSEBUTTONDOWN:
                // The mouse is pointer 0 and fingers count from 1, so the two cannot collide.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointers_.down(0, glm::vec2(e.button.x, e.button.y), in);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    pointers_.move(0, glm::vec2(e.motion.x, e.motion.y), in);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointers_.up(0, glm::vec2(e.button.x, e.button.y), in);
                break;
            case SDL_FINGERDOWN: {
                int id = 1;  // the smallest number no finger down now uses
                // The break leaves before ++id, so id stays on the free number. With 1 and 2 in
                // use it stops at 3; once finger 1 lifts, the next touch gets 1 again.
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (const auto& [finger, used] : fingers_) taken = taken || used == id;
                    if (!taken) break;
                }
                fingers_[e.tfinger.fingerId] = id;
                // SDL gives touch positions as shares of the window; scaling puts them in the
                // mouse's units: (0.5, 0.25) in a 540x960 window becomes (270, 240).
                pointers_.down(id, glm::vec2(e.tfinger.x, e.tfinger.y) * window, in);
                break;
            }
            case SDL_FINGERMOTION:
                // A finger with no recorded press is ignored. Indexing the map instead would
                // insert it with number 0, the mouse's.
                if (const auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end())
                    pointers_.move(it->second, glm::vec2(e.tfinger.x, e.tfinger.y) * window, in);
                break;
            case SDL_FINGERUP:
                if (const auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                    pointers_.up(it->second, glm::vec2(e.tfinger.x, e.tfinger.y) * window, in);
                    // Frees the number for a later touch; it must follow up(), which still reads
                    // it through the iterator.
                    fingers_.erase(it);
                }
                break;
            default:
                break;
        }
    }
    return in;
}

}  // namespace br::render
