// Where sound requests go when the game has a speaker (the window); headless they are only counted.
#pragma once

#include <string>

namespace br {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void play(const std::string& clip, bool loop, int voice) = 0;
    virtual void stop(int voice) = 0;
    virtual void set_volume(float volume) = 0;
};

}  // namespace br
