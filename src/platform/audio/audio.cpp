// SDL_mixer device opening (with the dummy-driver fallback), clip loading and voice channels.
#include "platform/audio/audio.hpp"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/synth.hpp"
#include "platform/audio/voice_channels.hpp"

namespace br::render {

namespace {

// Opens the audio device, turns each synthesised clip into a mixer chunk and plays chunks by name.
// Voices of 0 and up are mapped to the low, reserved channels, while negative voices share the
// rest. If neither the real nor the dummy driver opens, device_open_ stays false and play, stop
// and volume calls return at once.
constexpr int kKeyedChannels = 16;  // channels for keyed voices; the rest serve voice < 0
constexpr int kAllChannels = 32;

bool try_open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // Undoes the init above, so that a second attempt picks its driver afresh and sees the
        // dummy hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Audio> Audio::open(std::function<void(const std::string&)> log) {
    std::unique_ptr<Audio> audio(new Audio());
    audio->log_ = std::move(log);
    if (audio->open_device()) audio->load_clips();
    return audio;
}

bool Audio::open_device() {
    std::string error;
    if (!try_open(error)) {
        // No sound card (or no server): the dummy driver keeps the game's timing the same.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string second;
        const bool opened = try_open(second);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the next open tries the real device again
        if (!opened) {
            if (log_)
                log_("audio: no sound device (" + error + "; dummy: " + second +
                     "); playing silently");
            return false;
        }
    }
    device_open_ = true;
    if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
    Mix_AllocateChannels(kAllChannels);
    // Reserves channels 0 to 15, so a play on channel -1 picks only from 16 to 31 and never takes
    // a keyed voice's channel.
    Mix_ReserveChannels(kKeyedChannels);
    return true;
}

void Audio::load_clips() {
    for (const std::string& name : clip_names()) {
        const std::vector<unsigned char> wav = wav_from_samples(synthesize_clip(name), kSynthRate);
        // SDL reads wav in place without copying it, so the buffer must live until the load
        // returns; the final 1 has the mixer close the reader.
        Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (chunk) {
            chunks_[name] = chunk;
        } else if (log_) {
            log_("audio: cannot load clip " + name + ": " + Mix_GetError());
        }
    }
}

Audio::~Audio() {
    if (!device_open_) return;
    // Playback stops before the chunks are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int Audio::channel_for(int voice) {
    if (voice < 0) return -1;
    return channel_for_voice(voice_channels_, next_channel_, kKeyedChannels, voice,
                             [](int c) { return Mix_Playing(c) != 0; });
}

void Audio::play(const std::string& clip, bool loop, int voice) {
    if (!device_open_) return;
    const auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    const int channel = channel_for(voice);
    // The check matters: halting channel -1 would silence every channel.
    if (channel >= 0) Mix_HaltChannel(channel);
    Mix_PlayChannel(channel, it->second, loop ? -1 : 0);
}

void Audio::stop(int voice) {
    if (!device_open_) return;
    const auto it = voice_channels_.find(voice);
    if (it != voice_channels_.end()) Mix_HaltChannel(it->second);
}

void Audio::set_master_volume(float v) {
    if (!device_open_) return;
    // Scales 0..1 to the mixer's 0..128 on all channels: 0.5 gives 64, and 1.7 is clamped to 128.
    Mix_Volume(-1, static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace br::render
