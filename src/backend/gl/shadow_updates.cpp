// Shadow-map patches: the casters as the map holds them against this frame's, matched exactly or
// within a fraction of a texel.
#include "backend/gl/shadow_updates.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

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

// World units per texel along the map's widest axis, under an orthographic light (which scales x
// and y by its rows' lengths).
float texel_width(const glm::mat4& light_vp, int size) {
    const float sx = glm::length(glm::vec3(light_vp[0][0], light_vp[1][0], light_vp[2][0]));
    const float sy = glm::length(glm::vec3(light_vp[0][1], light_vp[1][1], light_vp[2][1]));
    return 2.0f / (std::max(sx, sy) * static_cast<float>(size));
}

// [begin, end) of the run of casters with the same mesh as casters[from].
std::size_t group_end(const std::vector<ShadowCaster>& casters, std::size_t from) {
    std::size_t end = from;
    while (end < casters.size() && casters[end].mesh == casters[from].mesh) ++end;
    return end;
}

}  // namespace

TexelRect caster_rect(const glm::mat4& light_vp, const glm::mat4& model, const Box& box, int size) {
    const glm::mat4 to_map = light_vp * model;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool finite = true;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                               (i & 4) ? box.max.z : box.min.z);
        const glm::vec4 c = to_map * glm::vec4(corner, 1.0f);
        const glm::vec2 texel = (glm::vec2(c) / c.w * 0.5f + 0.5f) * static_cast<float>(size);
        finite = finite && std::isfinite(texel.x) && std::isfinite(texel.y);
        lo = glm::min(lo, texel);
        hi = glm::max(hi, texel);
    }
    if (!finite) return {};
    // Clamped as floats first: a far caster must not overflow the integers.
    const float inner = static_cast<float>(size - 1);
    return {glm::ivec2(glm::clamp(glm::floor(lo) - 1.0f, glm::vec2(1.0f), glm::vec2(inner))),
            glm::ivec2(glm::clamp(glm::ceil(hi) + 1.0f, glm::vec2(1.0f), glm::vec2(inner)))};
}

// A point c + sum(s_i h_i e_i) of the box moves by dA (c + sum(s_i h_i e_i)) + dt, no longer than
// |dA c + dt| + sum(h_i |dA e_i|).
float farthest_shift(const glm::mat4& from, const glm::mat4& to, const Box& box) {
    const glm::mat3 da = glm::mat3(to) - glm::mat3(from);
    const glm::vec3 centre = (box.min + box.max) * 0.5f, half = (box.max - box.min) * 0.5f;
    const glm::vec3 dt = glm::vec3(to[3]) - glm::vec3(from[3]);
    return glm::length(da * centre + dt) + std::abs(half.x) * glm::length(da[0]) +
           std::abs(half.y) * glm::length(da[1]) + std::abs(half.z) * glm::length(da[2]);
}

const std::vector<TexelRect>& ShadowUpdates::update(const glm::mat4& light_vp,
                                                    std::vector<ShadowCaster> casters) {
    std::sort(casters.begin(), casters.end(), before);
    dirty_.clear();
    if (!valid_ || light_vp != light_) {
        dirty_.push_back(whole());
        held_ = std::move(casters);
    } else {
        match(casters, kHoldTexels * texel_width(light_vp, size_));
        if (dirty_.size() > kMaxRects) {
            TexelRect all = dirty_.front();
            for (const TexelRect& r : dirty_) all = unite(all, r);
            dirty_.assign(1, all);
        }
    }
    valid_ = true;
    light_ = light_vp;
    return dirty_;
}

// Pairs each of this frame's casters with one the map holds of the same mesh, the same or moved by
// at most `slack`: the map keeps those as drawn. Any other caster, new or held, covers a patch.
void ShadowUpdates::match(std::vector<ShadowCaster>& casters, float slack) {
    std::vector<ShadowCaster> next;
    next.reserve(casters.size());
    std::vector<char> kept(held_.size(), 0), placed(casters.size(), 0);
    for (std::size_t h = 0, c = 0; h < held_.size() || c < casters.size();) {
        // The next mesh in either list (both are sorted by mesh first), and its runs in both.
        const void* mesh = c == casters.size() ? held_[h].mesh : casters[c].mesh;
        if (h < held_.size() && std::less<const void*>()(held_[h].mesh, mesh)) mesh = held_[h].mesh;
        const std::size_t h_end =
            h < held_.size() && held_[h].mesh == mesh ? group_end(held_, h) : h;
        const std::size_t c_end =
            c < casters.size() && casters[c].mesh == mesh ? group_end(casters, c) : c;
        pair({h, h_end}, {c, c_end}, casters, slack, kept, placed);
        for (std::size_t i = h; i < h_end; ++i) {
            if (kept[i]) {
                next.push_back(held_[i]);
            } else {
                add(held_[i].rect);
            }
        }
        for (std::size_t j = c; j < c_end; ++j) {
            if (placed[j]) continue;
            add(casters[j].rect);
            next.push_back(casters[j]);
        }
        h = h_end, c = c_end;
    }
    std::sort(next.begin(), next.end(), before);
    held_ = std::move(next);
}

// Within one mesh's runs: exact pairs first (both runs are sorted), then for each caster left the
// nearest held one within the slack, each held caster paired at most once.
void ShadowUpdates::pair(Run held, Run now, const std::vector<ShadowCaster>& casters, float slack,
                         std::vector<char>& kept, std::vector<char>& placed) const {
    for (std::size_t i = held.begin, j = now.begin; i < held.end && j < now.end;) {
        if (same(held_[i], casters[j])) {
            kept[i] = placed[j] = 1;
            ++i, ++j;
        } else if (before(held_[i], casters[j])) {
            ++i;
        } else {
            ++j;
        }
    }
    for (std::size_t j = now.begin; j < now.end; ++j) {
        if (placed[j]) continue;
        std::size_t best = held.end;
        float nearest = slack;
        for (std::size_t i = held.begin; i < held.end; ++i) {
            if (kept[i]) continue;
            const float shift = farthest_shift(held_[i].model, casters[j].model, held_[i].box);
            if (shift <= nearest) best = i, nearest = shift;
        }
        if (best != held.end) kept[best] = placed[j] = 1;
    }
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
