// One frame of window input (desktop or browser) turned into engine input: the look axes, taps on
// buttons, keyboard shortcuts, app focus, and closing a full-screen test ad.
#pragma once

#include <map>

#include "app/aim_friction.hpp"
#include "app/host.hpp"
#include "app/scene_view.hpp"
#include "backend/audio/audio.hpp"
#include "backend/gl/input.hpp"
#include "platform/media/audio_sink.hpp"

namespace br {

class WindowInput {
public:
    WindowInput(Host& host, const SceneView& view) : host_(host), view_(view) {}
    // False once the player closed the window or the game asked to quit.
    bool apply(const render::InputFrame& in);
    // A button under a held pointer, drawn pressed.
    const Button* pressed() const;
    // The game's back on the screen as last drawn (see back_action.hpp), pressed in the next frame.
    void back();
    // Answers the quit dialog NO if it is up.
    void dismiss_quit();
    // A finger (or the mouse button) is down.
    bool touching() const { return !held_.empty(); }

private:
    // What a held pointer is doing: turning the view, or holding the button it landed on.
    struct Held {
        ObjectRef button;            // empty: the pointer aims
        bool acted_on_down = false;  // the button already acted when the pointer landed
    };
    glm::vec2 pointer(const render::PointerEvent& p);
    void press(Button* b);

    Host& host_;
    const SceneView& view_;
    std::map<int, Held> held_;
    AimAssist aim_;
};

// The engine's sound requests played by the window back end's audio.
class SpeakerSink : public AudioSink {
public:
    explicit SpeakerSink(render::Audio& audio) : audio_(audio) {}
    void play(const std::string& clip, bool loop, int voice) override {
        audio_.play(clip, loop, voice);
    }
    void stop(int voice) override { audio_.stop(voice); }
    void set_volume(float volume) override { audio_.set_master_volume(volume); }

private:
    render::Audio& audio_;
};

}  // namespace br
