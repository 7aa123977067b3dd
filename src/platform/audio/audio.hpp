// Sound in the window build: the synthesised clips played through SDL_mixer, silent if no device.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/media/audio_sink.hpp"

struct Mix_Chunk;

namespace br::render {

class Audio : public AudioSink {
public:
    // Never null: without any usable device it plays nothing, after one log line.
    static std::unique_ptr<Audio> open(std::function<void(const std::string&)> log);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // `voice` keys a channel: playing on it again replaces the sound; stop(voice) ends it.
    // A negative voice plays on any free channel. Unknown clip names play nothing.
    void play(const std::string& clip, bool loop, int voice) override;
    void stop(int voice) override;
    void set_master_volume(float v);  // 0..1
    void set_volume(float v) override { set_master_volume(v); }

    bool silent() const { return !device_open_; }
    const std::string& driver() const { return driver_; }

private:
    Audio() = default;
    bool open_device();
    void load_clips();
    int channel_for(int voice);

    std::function<void(const std::string&)> log_;
    bool device_open_ = false;
    std::string driver_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, int> voice_channels_;
    int next_channel_ = 0;
};

}  // namespace br::render
