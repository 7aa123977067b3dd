// The game's own mixer: synthesised clips on channels, summed in SDL's audio callback. The device
// opens at the first sound, and with no sound hardware the silent driver is chosen straight away.
#include "backend/audio/audio.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <future>
#endif

#include <SDL.h>

#include "backend/audio/clip_shelf.hpp"
#include "backend/audio/synth.hpp"
#include "backend/audio/voice_channels.hpp"

#if defined(__EMSCRIPTEN__)
// clang-format off
// SDL pauses its callback but leaves the page's audio context running (and the phone's audio
// output awake): the context itself is suspended.
EM_JS(void, br_js_suspend_audio, (int suspended), {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (suspended) context.suspend(); else context.resume();
});
// clang-format on
#endif

namespace br::render {

namespace {

constexpr int kKeyedChannels = 16;  // channels for keyed voices; the rest serve voice < 0
constexpr int kAllChannels = 32;

struct Channel {
    const Clip* clip = nullptr;
    std::size_t position = 0;
    bool loop = false;
};

// Whether this machine could have a speaker at all: an ALSA playback device or a sound server's
// socket. Without one, SDL's own probing waits a tenth of a second before it fails.
bool sound_hardware_possible() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    namespace fs = std::filesystem;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::error_code ec;
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(runtime) / socket, ec)) return true;
    }
    std::error_code ec;
    for (fs::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
#endif
}

}  // namespace

struct Audio::Mixer {
    SDL_AudioDeviceID device = 0;
    std::array<Channel, kAllChannels> channels;
    float volume = 1.0f;
#if defined(__EMSCRIPTEN__)
    // The page has no worker threads: the host makes a clip a frame (make_next_clip), and a sound
    // whose clip is not made yet makes that one alone.
    ClipShelf shelf;
    ClipShelf& clips() {
        return shelf;
    }
    void begin() {}
    void wait() {}
#else
    // Made on a worker thread, ready long before the first sound.
    std::future<ClipShelf> pending;
    std::optional<ClipShelf> made;
    void begin() {
        if (!made && !pending.valid())
            pending = std::async(std::launch::async, [] {
                ClipShelf shelf;
                while (shelf.make_next()) {
                }
                return shelf;
            });
    }
    ClipShelf& clips() {
        begin();
        if (!made) made = pending.get();
        return *made;
    }
    void wait() {
        if (pending.valid()) pending.wait();
    }
#endif

    static void mix_into(void* userdata, Uint8* stream, int bytes) {
        auto& m = *static_cast<Mixer*>(userdata);
        auto* out = reinterpret_cast<float*>(stream);
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        std::fill(out, out + 2 * frames, 0.0f);
        const float scale = m.volume / 32767.0f;
        for (Channel& c : m.channels) {
            for (int i = 0; i < frames && c.clip; ++i) {
                if (c.position >= c.clip->size()) {
                    c.position = 0;
                    if (!c.loop || c.clip->empty()) {
                        c.clip = nullptr;
                        break;
                    }
                }
                const float s = static_cast<float>((*c.clip)[c.position++]) * scale;
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
        }
        for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
};

namespace {

// Holds the callback off the channels while the game changes them.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

Audio::Audio() : mixer_(std::make_unique<Mixer>()) {}

std::unique_ptr<Audio> Audio::open(std::function<void(const std::string&)> log, bool clips_now) {
    std::unique_ptr<Audio> audio(new Audio());
    audio->log_ = std::move(log);
    if (clips_now) audio->begin_clips();
    return audio;
}

void Audio::begin_clips() {
    mixer_->begin();
}

bool Audio::make_next_clip() {
#if defined(__EMSCRIPTEN__)
    return mixer_->shelf.make_next();
#else
    return false;
#endif
}

Audio::~Audio() {
    if (device_ == Device::Open) {
        SDL_CloseAudioDevice(mixer_->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    mixer_->wait();  // the worker must not outlive what it writes into
}

bool Audio::ensure_open() {
    if (device_ == Device::Unopened) device_ = open_device() ? Device::Open : Device::Missing;
    return device_ == Device::Open;
}

bool Audio::open_device() {
    const bool asked = std::getenv("SDL_AUDIODRIVER") != nullptr;
    const bool guess_dummy = !asked && !sound_hardware_possible();
    if (guess_dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_AudioSpec want{};
    want.freq = kSynthRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::mix_into;
    want.userdata = mixer_.get();
    auto try_open = [&](std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        mixer_->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts
        if (mixer_->device != 0) return true;
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    std::string error, second;
    bool opened = try_open(error);
    if (!opened && !guess_dummy) {
        // No sound card (or no server): the dummy driver keeps the game's timing the same.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = try_open(second);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the next open looks for a real device again
    if (!opened) {
        if (log_)
            log_("audio: no sound device (" + error + (second.empty() ? "" : "; dummy: " + second) +
                 "); playing silently");
        return false;
    }
    if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
    SDL_PauseAudioDevice(mixer_->device, suspended_ ? 1 : 0);
    return true;
}

void Audio::set_suspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    if (device_ == Device::Open) SDL_PauseAudioDevice(mixer_->device, suspended ? 1 : 0);
#if defined(__EMSCRIPTEN__)
    br_js_suspend_audio(suspended ? 1 : 0);
#endif
}

bool Audio::silent() {
    return !ensure_open();
}

const std::string& Audio::driver() {
    ensure_open();
    return driver_;
}

int Audio::channel_for(int voice) {
    auto playing = [this](int c) {
        return mixer_->channels[static_cast<std::size_t>(c)].clip != nullptr;
    };
    if (voice < 0) {
        for (int c = kKeyedChannels; c < kAllChannels; ++c)
            if (!playing(c)) return c;
        return -1;  // every free-for-all channel busy: the sound is dropped
    }
    return channel_for_voice(voice_channels_, next_channel_, kKeyedChannels, voice, playing);
}

void Audio::play(const std::string& clip, bool loop, int voice) {
    if (!ensure_open()) return;
    const Clip* made = mixer_->clips().get(clip);
    if (!made) return;
    DeviceLock lock(mixer_->device);
    const int channel = channel_for(voice);
    if (channel < 0) return;
    mixer_->channels[static_cast<std::size_t>(channel)] = Channel{made, 0, loop && voice >= 0};
}

void Audio::stop(int voice) {
    if (device_ != Device::Open) return;  // nothing has played yet
    const auto it = voice_channels_.find(voice);
    if (it == voice_channels_.end()) return;
    DeviceLock lock(mixer_->device);
    mixer_->channels[static_cast<std::size_t>(it->second)].clip = nullptr;
}

void Audio::set_master_volume(float v) {
    const float volume = std::clamp(v, 0.0f, 1.0f);
    if (device_ != Device::Open) {
        mixer_->volume = volume;  // no callback runs yet
        return;
    }
    DeviceLock lock(mixer_->device);
    mixer_->volume = volume;
}

}  // namespace br::render
