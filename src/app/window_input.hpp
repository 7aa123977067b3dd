// One frame of window input (desktop or browser) turned into engine input: the look axes, taps on
// buttons, keyboard shortcuts, app focus, and closing a full-screen test ad.
#pragma once

#include "app/host.hpp"
#include "app/scene_view.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gl/input.hpp"
#include "platform/media/audio_sink.hpp"

namespace br {

class WindowInput {
public:
    WindowInput(Host& host, const SceneView& view) : host_(host), view_(view) {}
    // False once the player closed the window or the game asked to quit.
    bool apply(const render::InputFrame& in);
    // The button under a held pointer, drawn pressed.
    const Button* pressed() const { return pressed_; }

private:
    void pointer(const render::PointerEvent& p);
    void press(Button* b);

    Host& host_;
    const SceneView& view_;
    Button* pressed_ = nullptr;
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
