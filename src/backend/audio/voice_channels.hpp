// Which mixer channel a keyed voice plays on.
#pragma once

#include <algorithm>
#include <iterator>
#include <map>

namespace br::render {

// A voice keeps its channel; a new voice takes a free keyed channel (one no voice holds, or whose
// sound has ended), else the next one round, whose old voice loses it.
template <class IsPlaying>
int channel_for_voice(std::map<int, int>& voice_channels, int& next_channel, int keyed_channels,
                      int voice, IsPlaying playing) {
    if (const auto it = voice_channels.find(voice); it != voice_channels.end()) return it->second;
    int channel = -1;
    for (int c = 0; c < keyed_channels && channel < 0; ++c) {
        const bool used = std::any_of(voice_channels.begin(), voice_channels.end(),
                                      [&](const auto& entry) { return entry.second == c; });
        if (!used || !playing(c)) channel = c;
    }
    if (channel < 0) channel = next_channel++ % keyed_channels;
    for (auto it = voice_channels.begin(); it != voice_channels.end();)
        it = it->second == channel ? voice_channels.erase(it) : std::next(it);
    voice_channels[voice] = channel;
    return channel;
}

}  // namespace br::render
