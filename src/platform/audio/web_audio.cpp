// Sound in the browser: the synthesised clips mixed in SDL's audio callback (the page has no
// SDL_mixer), behind the same render::Audio interface and voice rules as the desktop.
#include <algorithm>
#include <array>
#include <vector>

#include <SDL.h>

#include "platform/audio/audio.hpp"
#include "platform/audio/synth.hpp"
#include "platform/audio/voice_channels.hpp"

// The header's clip handle: in the browser a clip is simply its mono samples at kSynthRate.
struct Mix_Chunk {
    std::vector<float> samples;
};

namespace br::render {

namespace {

constexpr int kKeyedChannels = 16;  // channels for keyed voices; the rest serve voice < 0
constexpr int kAllChannels = 32;

struct Channel {
    const Mix_Chunk* clip = nullptr;
    std::size_t position = 0;
    bool loop = false;
};

// A page has one speaker, and the header leaves no room for the device's state: it lives here.
struct Mixer {
    SDL_AudioDeviceID device = 0;
    std::array<Channel, kAllChannels> channels;
    float volume = 1.0f;
};
Mixer mixer;

void mix_into(void* userdata, Uint8* stream, int bytes) {
    auto& m = *static_cast<Mixer*>(userdata);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    std::fill(out, out + 2 * frames, 0.0f);
    for (Channel& c : m.channels) {
        for (int i = 0; i < frames && c.clip; ++i) {
            if (c.position >= c.clip->samples.size()) {
                c.position = 0;
                if (!c.loop || c.clip->samples.empty()) {
                    c.clip = nullptr;
                    break;
                }
            }
            const float s = c.clip->samples[c.position++] * m.volume;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Holds the callback off the channels while the game changes them.
struct DeviceLock {
    DeviceLock() { SDL_LockAudioDevice(mixer.device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(mixer.device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
};

}  // namespace

std::unique_ptr<Audio> Audio::open(std::function<void(const std::string&)> log) {
    std::unique_ptr<Audio> audio(new Audio());
    audio->log_ = std::move(log);
    if (audio->open_device()) audio->load_clips();
    return audio;
}

bool Audio::open_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (log_) log_(std::string("audio: no sound (") + SDL_GetError() + "); playing silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSynthRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = mix_into;
    want.userdata = &mixer;
    mixer.device =
        SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts to the page's rate
    if (mixer.device == 0) {
        if (log_)
            log_(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_open_ = true;
    if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
    SDL_PauseAudioDevice(mixer.device, 0);
    return true;
}

void Audio::load_clips() {
    for (const std::string& name : clip_names())
        chunks_[name] = new Mix_Chunk{synthesize_clip(name)};
}

Audio::~Audio() {
    if (!device_open_) return;
    SDL_CloseAudioDevice(mixer.device);
    mixer = Mixer{};
    for (auto& [name, chunk] : chunks_) delete chunk;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int Audio::channel_for(int voice) {
    auto playing = [](int c) {
        return mixer.channels[static_cast<std::size_t>(c)].clip != nullptr;
    };
    if (voice < 0) {
        for (int c = kKeyedChannels; c < kAllChannels; ++c)
            if (!playing(c)) return c;
        return -1;  // every free-for-all channel busy: the sound is dropped, as with the mixer
    }
    return channel_for_voice(voice_channels_, next_channel_, kKeyedChannels, voice, playing);
}

void Audio::play(const std::string& clip, bool loop, int voice) {
    if (!device_open_) return;
    const auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    DeviceLock lock;
    const int channel = channel_for(voice);
    if (channel < 0) return;
    mixer.channels[static_cast<std::size_t>(channel)] = Channel{it->second, 0, loop};
}

void Audio::stop(int voice) {
    if (!device_open_) return;
    const auto it = voice_channels_.find(voice);
    if (it == voice_channels_.end()) return;
    DeviceLock lock;
    mixer.channels[static_cast<std::size_t>(it->second)].clip = nullptr;
}

void Audio::set_master_volume(float v) {
    if (!device_open_) return;
    DeviceLock lock;
    mixer.volume = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace br::render
