// The paths of thrown bottles as the screen showed them, and the moment of each new throw that a
// person would time a tap for.
#include "throw_memory.hpp"

#include <algorithm>
#include <cmath>

namespace br::playtest {

namespace {

constexpr double kGone = 0.3;         // unseen this long: landed, caught or broken
constexpr double kSpeedSpan = 0.05;   // speed on screen measured over this much of the path
constexpr double kAimSpan = 0.03;     // the aim point: the path's mean over this much each side,
constexpr double kAcrossSpan = 0.15;  // ... and across it, where it hardly moves, over this much
constexpr int kMaxLooks = 4;          // throws averaged into the aim point at most
constexpr double kPhaseLead = 0.15;   // a throw is placed on the path only while clearly moving
constexpr float kOnPath = 20.0f;      // points: farther than this from the path is not on it
constexpr int kPhaseLooks = 3;        // looks it takes to place a throw on the path
constexpr double kPhaseSlack = 0.02;  // the eye's spread may set one look a little behind the last

// Mean position of the points within `span` of path time `t`.
std::optional<glm::vec2> mean_near(const std::vector<ThrowMemory::Point>& pts, double t,
                                   double span, double shift = 0) {
    glm::vec2 sum(0.0f);
    int n = 0;
    for (const ThrowMemory::Point& p : pts)
        if (std::abs(p.t + shift - t) <= span) {
            sum += p.at;
            ++n;
        }
    if (n == 0) return std::nullopt;
    return sum / static_cast<float>(n);
}

}  // namespace

void ThrowMemory::saw(const void* key, double now, glm::vec2 at, glm::vec2 half) {
    auto [it, fresh] = tracks_.try_emplace(key);
    Track& track = it->second;
    if (fresh) track.first_seen = now;
    track.last_seen = now;
    track.points.push_back({now - track.first_seen, at, half});
}

void ThrowMemory::forget_gone(double now) {
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (now - it->second.last_seen <= kGone) {
            ++it;
            continue;
        }
        learn(it->second.points);
        it = tracks_.erase(it);
    }
}

// The first path that shows the throw slow down and speed up again gives the aim: the point
// where it crosses the fewest of its own widths a second. Later throws only move the aim point
// to where they were seen at that moment, which keeps it right after the view has turned.
void ThrowMemory::learn(const std::vector<Point>& pts) {
    if (aim_) {
        if (const auto shift = shift_of(pts)) {
            const auto across = mean_near(pts, aim_->t, kAcrossSpan, *shift);
            const auto at = mean_near(pts, aim_->t, kAimSpan, *shift);
            if (across && at) {
                // Each throw seen is one more look at the same point of the path.
                const float n = static_cast<float>(looks_);
                aim_->at = (aim_->at * n + glm::vec2(across->x, at->y)) / (n + 1.0f);
                looks_ = std::min(looks_ + 1, kMaxLooks);
                ++version_;
            }
        }
        return;
    }
    std::size_t best = 0;
    double best_score = 1e9, best_speed = 0, peak_after = 0;
    std::vector<double> speed(pts.size(), -1.0);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        std::size_t a = i, b = i;
        while (a > 0 && pts[i].t - pts[a].t < kSpeedSpan) --a;
        while (b + 1 < pts.size() && pts[b].t - pts[i].t < kSpeedSpan) ++b;
        if (a == i || b == i) continue;  // the ends of a track show no speed
        speed[i] = glm::length(pts[b].at - pts[a].at) / (pts[b].t - pts[a].t);
        const double score = speed[i] / std::max(1.0f, pts[i].half.x);
        if (score < best_score) {
            best_score = score;
            best = i;
        }
    }
    if (best_score >= 1e9) return;
    best_speed = speed[best];
    for (std::size_t i = best; i < pts.size(); ++i) peak_after = std::max(peak_after, speed[i]);
    // A track that ends while still slowing down (broken, or gone from view) has not shown its
    // slowest point.
    if (peak_after < 2.0 * best_speed + 50.0) return;
    path_ = pts;
    const glm::vec2 across = *mean_near(pts, pts[best].t, kAcrossSpan);
    aim_ = Aim{pts[best].t, {across.x, mean_near(pts, pts[best].t, kAimSpan)->y}, pts[best].half};
    looks_ = 1;
    ++version_;
}

std::optional<double> ThrowMemory::phase_of(glm::vec2 at) const {
    if (!aim_) return std::nullopt;
    double best_t = 0;
    float best_d = kOnPath;
    for (std::size_t i = 0; i + 1 < path_.size() && path_[i + 1].t <= aim_->t - kPhaseLead; ++i) {
        // Nearest point of the segment between two looks.
        const glm::vec2 a = path_[i].at, ab = path_[i + 1].at - a;
        const float len2 = glm::dot(ab, ab);
        const float s = len2 > 0 ? std::clamp(glm::dot(at - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(at - (a + ab * s));
        if (d < best_d) {
            best_d = d;
            best_t = path_[i].t + (path_[i + 1].t - path_[i].t) * s;
        }
    }
    if (best_d >= kOnPath) return std::nullopt;
    return best_t;
}

double ThrowMemory::watched(const void* key, double now) const {
    const auto it = tracks_.find(key);
    return it == tracks_.end() ? 0.0 : now - it->second.first_seen;
}

std::optional<double> ThrowMemory::arrival(const void* key) const {
    const auto it = tracks_.find(key);
    if (!aim_ || it == tracks_.end()) return std::nullopt;
    const auto shift = shift_of(it->second.points);
    if (!shift) return std::nullopt;
    return it->second.first_seen + aim_->t - *shift;
}

// Path time less track time, from the track's first looks that lie on the path's clearly moving
// part, in order: once a throw has come that far (or left the path) its later looks are not used,
// as on the way down it may pass the same points of the screen again.
std::optional<double> ThrowMemory::shift_of(const std::vector<Point>& pts) const {
    std::vector<double> shifts;
    double last = -1;
    for (const Point& p : pts) {
        const auto phase = phase_of(p.at);
        if (!phase) {
            if (shifts.empty()) continue;
            break;
        }
        if (*phase < last - kPhaseSlack || *phase >= aim_->t - kPhaseLead - 1e-6) break;
        last = *phase;
        shifts.push_back(*phase - p.t);
    }
    if (shifts.size() < static_cast<std::size_t>(kPhaseLooks)) return std::nullopt;
    std::nth_element(shifts.begin(), shifts.begin() + shifts.size() / 2, shifts.end());
    return shifts[shifts.size() / 2];
}

}  // namespace br::playtest
