// Sound sources, animators, legacy animations and particle effects. Headless they count what was
// played; in the window the back end turns the same calls into sound and motion.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"

namespace br {

class AudioSource : public Behaviour<AudioSource> {
    BR_CLASS_NAME(AudioSource)
public:
    std::string clip;  // a synthesised clip name
    bool loop = false;
    void play();
    void stop();
    bool playing() const { return playing_; }
    int plays() const override { return plays_; }
    static void bind(ClassBindings& b);
    void on_destroy() override;

    // The key of this source's sound on the speaker: positive, and never shared with another
    // source, a copy of this one included.
    int voice() const;

private:
    // A fresh key per source: a copy made from a template gets its own.
    struct VoiceKey {
        int id = 0;
        VoiceKey() = default;
        VoiceKey(const VoiceKey&) {}
        VoiceKey& operator=(const VoiceKey&) { return *this; }
    };
    mutable VoiceKey voice_;
    int plays_ = 0;
    bool playing_ = false;
};

// Boolean flags and named states that the renderer turns into motion (camera moves, gun recoil).
class Animator : public Behaviour<Animator> {
    BR_CLASS_NAME(Animator)
public:
    void set_bool(const std::string& flag, bool value) { flags_[flag] = value; }
    bool get_bool(const std::string& flag) const;
    void play(const std::string& state);
    const std::vector<std::string>& states_played() const { return states_; }
    // The last state played and when (game time), for the renderer's animation.
    const std::string& current_state() const { return current_; }
    double state_started_at() const { return started_at_; }
    int plays() const override { return static_cast<int>(states_.size()); }
    static void bind(ClassBindings& b);

private:
    std::map<std::string, bool> flags_;
    std::vector<std::string> states_;
    std::string current_;
    double started_at_ = -1.0;
};

class Animation : public Behaviour<Animation> {
    BR_CLASS_NAME(Animation)
public:
    std::string clip;
    void play();
    double started_at() const { return started_at_; }
    int plays() const override { return plays_; }

private:
    int plays_ = 0;
    double started_at_ = -1.0;
};

class ParticleEffect : public Behaviour<ParticleEffect> {
    BR_CLASS_NAME(ParticleEffect)
public:
    std::string effect;  // what the renderer draws ("muzzle_flash", "glass_burst", ...)
    bool play_on_awake = false;
    void play();
    void awake() override;
    double started_at() const { return started_at_; }
    int plays() const override { return plays_; }

private:
    int plays_ = 0;
    double started_at_ = -1.0;
};

}  // namespace br
