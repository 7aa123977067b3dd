// Starts the object's sound when it is shown and stops it when it is hidden.
#include "level/props/sound_on_show.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"

namespace br {

void sound_on_show::on_enable() {
    if (AudioSource* sound = object().get<AudioSource>()) sound->play();
}

void sound_on_show::on_disable() {
    if (AudioSource* sound = object().get<AudioSource>()) sound->stop();
}

BR_REGISTER_CLASS(sound_on_show);

}  // namespace br
