// Sound sources, animators, animations, particle effects and the live camera.
#include "platform/media/media.hpp"

#include <climits>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/media/audio_sink.hpp"
#include "platform/media/visual.hpp"

namespace br {

Camera* live_camera(Engine& engine) {
    // Objects without a camera give null and are passed over; among several active cameras the
    // order of all_objects() decides.
    for (GameObject* o : engine.all_objects())
        if (Camera* c = o->get<Camera>(); c && c->active()) return c;
    return nullptr;
}

int AudioSource::voice() const {
    // Numbered, not taken from the source's address: an address cut down to an int can come out
    // negative, and the speaker plays a negative voice on a channel of its own that no stop
    // reaches, so each pause stacked one more loop of its music on the last.
    static int last = 0;
    if (voice_.id == 0) voice_.id = last = last == INT_MAX ? 1 : last + 1;
    return voice_.id;
}

void AudioSource::play() {
    // Counted before the sink is looked up, so plays() also works with no audio.
    ++plays_;
    playing_ = true;
    if (AudioSink* sink = engine().audio()) sink->play(clip, loop, voice());
}

void AudioSource::stop() {
    playing_ = false;
    if (AudioSink* sink = engine().audio()) sink->stop(voice());
}

void AudioSource::on_destroy() {
    // A loop would sound on after its source is gone; a one-shot clip is left to play out.
    if (playing_ && loop) stop();
}

void AudioSource::bind(ClassBindings& b) {
    b.field("clip", &AudioSource::clip);
    b.field("loop", &AudioSource::loop);
}

bool Animator::get_bool(const std::string& flag) const {
    auto it = flags_.find(flag);
    // An unset flag reads as false and is not added to the map.
    return it != flags_.end() && it->second;
}

void Animator::play(const std::string& state) {
    // Repeats are kept too, since plays() is the length of this list.
    states_.push_back(state);
    current_ = state;
    started_at_ = engine().time();
}

void Animator::bind(ClassBindings& b) {
    b.flag_map(&Animator::flags_);
}

void Animation::play() {
    ++plays_;
    started_at_ = engine().time();
}

void ParticleEffect::play() {
    ++plays_;
    started_at_ = engine().time();
}

// Goes through play(), so an automatic start is counted and timed like any other.
void ParticleEffect::awake() {
    if (play_on_awake) play();
}

}  // namespace br
