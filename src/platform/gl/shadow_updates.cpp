// Shadow-map patches: the casters as last drawn against this frame's, compared exactly.
#include "platform/gl/shadow_updates.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace br::render {

namespace {

// A total order on casters, so two frames' lists can be walked side by side.
bool before(const ShadowCaster& a, const ShadowCaster& b) {
    if (a.mesh != b.mesh) return std::less<const void*>()(a.mesh, b.mesh);
    return std::memcmp(&a.model, &b.model, sizeof(glm::mat4)) < 0;
}

bool same(const ShadowCaster& a, const ShadowCaster& b) {
    return a.mesh == b.mesh && std::memcmp(&a.model, &b.model, sizeof(glm::mat4)) == 0;
}

TexelRect unite(const TexelRect& a, const TexelRect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace

TexelRect caster_rect(const glm::mat4& light_vp, glm::vec3 center, float radius, int size) {
    const glm::vec4 c = light_vp * glm::vec4(center, 1.0f);
    // An orthographic light scales x and y by its rows' lengths.
    const glm::vec2 scale(glm::length(glm::vec3(light_vp[0][0], light_vp[1][0], light_vp[2][0])),
                          glm::length(glm::vec3(light_vp[0][1], light_vp[1][1], light_vp[2][1])));
    const float half = 0.5f * static_cast<float>(size);
    const glm::vec2 mid = (glm::vec2(c) / c.w * 0.5f + 0.5f) * static_cast<float>(size);
    const glm::vec2 reach = radius * scale * half;
    const glm::vec2 lo = glm::floor(mid - reach) - 1.0f, hi = glm::ceil(mid + reach) + 1.0f;
    // Clamped as floats first: a far caster must not overflow the integers.
    const float inner = static_cast<float>(size - 1);
    TexelRect r{glm::ivec2(glm::clamp(lo, glm::vec2(1.0f), glm::vec2(inner))),
                glm::ivec2(glm::clamp(hi, glm::vec2(1.0f), glm::vec2(inner)))};
    if (!std::isfinite(mid.x) || !std::isfinite(mid.y) || !std::isfinite(reach.x)) r = {};
    return r;
}

const std::vector<TexelRect>& ShadowUpdates::update(const glm::mat4& light_vp,
                                                    std::vector<ShadowCaster> casters) {
    std::sort(casters.begin(), casters.end(), before);
    dirty_.clear();
    if (!valid_ || light_vp != light_) {
        dirty_.push_back(whole());
    } else {
        // A caster in both lists, exactly, is already in the map; any other covers a patch.
        auto old = drawn_.begin();
        auto now = casters.begin();
        while (old != drawn_.end() || now != casters.end()) {
            if (old != drawn_.end() && now != casters.end() && same(*old, *now)) {
                ++old, ++now;
            } else if (now == casters.end() || (old != drawn_.end() && before(*old, *now))) {
                add((old++)->rect);
            } else {
                add((now++)->rect);
            }
        }
        if (dirty_.size() > kMaxRects) {
            TexelRect all = dirty_.front();
            for (const TexelRect& r : dirty_) all = unite(all, r);
            dirty_.assign(1, all);
        }
    }
    valid_ = true;
    light_ = light_vp;
    drawn_ = std::move(casters);
    return dirty_;
}

// Overlapping patches become one, so no caster is drawn twice over the same texels.
void ShadowUpdates::add(TexelRect r) {
    if (r.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = dirty_.begin(); it != dirty_.end(); ++it) {
            if (!it->overlaps(r)) continue;
            r = unite(r, *it);
            dirty_.erase(it);
            merged = true;
            break;
        }
    }
    dirty_.push_back(r);
}

}  // namespace br::render
