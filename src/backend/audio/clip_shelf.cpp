// Clips made on demand or one a call.
#include "backend/audio/clip_shelf.hpp"

#include <algorithm>

#include "backend/audio/synth.hpp"

namespace br::render {

Clip make_clip(const std::string& name) {
    const std::vector<float> samples = synthesize_clip(name);
    Clip clip;
    clip.reserve(samples.size());
    for (float v : samples)
        clip.push_back(static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    return clip;
}

const Clip* ClipShelf::get(const std::string& name) {
    if (const auto it = clips_.find(name); it != clips_.end()) return &it->second;
    const std::vector<std::string>& names = clip_names();
    if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
    return &clips_.emplace(name, make_clip(name)).first->second;
}

bool ClipShelf::make_next() {
    const std::vector<std::string>& names = clip_names();
    while (next_ < names.size() && clips_.count(names[next_]) > 0) ++next_;
    if (next_ >= names.size()) return false;
    get(names[next_++]);
    return true;
}

}  // namespace br::render
