// Clips made on demand, or a step a call.
#include "backend/audio/clip_shelf.hpp"

#include <algorithm>

namespace br::render {

// Turns synthesised float samples into 16-bit clips and keeps them by name, made whole on request
// or one step a call. make_next works through clip_names in order with the unfinished clip in
// making_, while get can finish that one early or make another alone. Both store through keep, and
// make_next passes over names already stored.
Clip clip_from_samples(const std::vector<float>& samples) {
    Clip clip;
    clip.reserve(samples.size());
    for (float v : samples)
        clip.push_back(static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    return clip;
}

const Clip* ClipShelf::keep(const std::string& name, const std::vector<float>& samples) {
    return &clips_.emplace(name, clip_from_samples(samples)).first->second;
}

const Clip* ClipShelf::get(const std::string& name) {
    if (const auto it = clips_.find(name); it != clips_.end()) return &it->second;
    if (making_ && making_->name == name) {
        Making& m = *making_;
        // Carries on from m.done, so steps make_next has already run are not applied twice to the
        // same samples.
        for (; m.done < m.steps.size(); ++m.done) m.steps[m.done](m.samples);
        const Clip* clip = keep(name, m.samples);
        making_.reset();
        return clip;
    }
    const std::vector<std::string>& names = clip_names();
    if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
    return keep(name, synthesize_clip(name));
}

bool ClipShelf::make_next() {
    if (!making_) {
        const std::vector<std::string>& names = clip_names();
        while (next_ < names.size() && clips_.count(names[next_]) > 0) ++next_;
        if (next_ >= names.size()) return false;
        making_ = Making{names[next_], clip_steps(names[next_]), 0, {}};
        ++next_;
    }
    Making& m = *making_;
    if (m.done < m.steps.size()) m.steps[m.done++](m.samples);
    if (m.done == m.steps.size()) {
        // m refers into making_, so the samples must be stored before the reset.
        keep(m.name, m.samples);
        making_.reset();
    }
    return true;
}

}  // namespace br::render
