// Sound in the window and the browser: the synthesised clips mixed in SDL's audio callback, silent
// if no device. Nothing is opened before the first sound.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/media/audio_sink.hpp"

namespace br::render {

class Audio : public AudioSink {
public:
    // Never null. The clips are made in the background (at the first sound in the browser) and the
    // device is opened at the first sound; without any usable device it plays nothing, after one
    // log line. `clips_now` false leaves the clips until begin_clips() or the first sound, so
    // their making does not compete with the start-up for the processor.
    static std::unique_ptr<Audio> open(std::function<void(const std::string&)> log,
                                       bool clips_now = true);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // `voice` keys a channel: playing on it again replaces the sound; stop(voice) ends it.
    // A negative voice plays on any free channel, and only once: a loop needs a voice that can stop
    // it. Unknown clip names play nothing.
    void play(const std::string& clip, bool loop, int voice) override;
    void stop(int voice) override;
    void set_master_volume(float v);  // 0..1
    void set_volume(float v) override { set_master_volume(v); }
    // While the game is off screen the device is paused (on the page, the browser's audio context
    // suspended too): nothing plays and nothing is lost; false carries on where it stopped.
    void set_suspended(bool suspended);
    // Starts making the clips in the background, unless that has begun.
    void begin_clips();
    // Where there is no background to make them in (the page), makes one more clip, so that no
    // sound later waits for the whole set; false when all are made (and elsewhere, always).
    bool make_next_clip();

    // Both open the device if that has not happened yet.
    bool silent();
    const std::string& driver();

private:
    struct Mixer;
    Audio();
    bool ensure_open();
    bool open_device();
    int channel_for(int voice);

    std::function<void(const std::string&)> log_;
    std::unique_ptr<Mixer> mixer_;
    enum class Device { Unopened, Open, Missing };
    Device device_ = Device::Unopened;
    std::string driver_;
    std::map<int, int> voice_channels_;
    int next_channel_ = 0;
    bool suspended_ = false;
};

}  // namespace br::render
