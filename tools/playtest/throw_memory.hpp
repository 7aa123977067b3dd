// What a person keeps of the bottles a launcher throws: every throw flies the same path, so the
// paths seen so far tell where on the screen the next one will hang almost still, and when it
// gets there. Positions are in start-view points: where the screen showed a thing, less the
// drags made since the start (the scene follows the thumb).
#pragma once

#include <map>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace br::playtest {

class ThrowMemory {
public:
    struct Point {
        double t;        // seconds since this throw was first seen
        glm::vec2 at;    // start-view points
        glm::vec2 half;  // half its width and height on screen
    };
    // The moment of a throw to shoot at: where it is slowest on the screen.
    struct Aim {
        double t;
        glm::vec2 at;
        glm::vec2 half;
    };

    // One look at a thrown bottle; `key` tells throws apart.
    void saw(const void* key, double now, glm::vec2 at, glm::vec2 half);
    // Throws not seen for a while have landed or broken: their paths are kept.
    void forget_gone(double now);

    // Known once one whole throw has been watched to its end.
    std::optional<Aim> aim() const { return aim_; }
    // Changes whenever the aim does.
    int version() const { return version_; }
    // When the throw `key`, seen so far, will be at the aim point; none while it is not yet
    // clearly on the known path.
    std::optional<double> arrival(const void* key) const;
    // How long the throw `key` has been in view.
    double watched(const void* key, double now) const;

private:
    void learn(const std::vector<Point>& path);
    // How far along the known path, before the aim point, a bottle at `at` is.
    std::optional<double> phase_of(glm::vec2 at) const;
    std::optional<double> shift_of(const std::vector<Point>& pts) const;

    struct Track {
        double first_seen = 0, last_seen = 0;
        std::vector<Point> points;
    };
    std::map<const void*, Track> tracks_;
    std::vector<Point> path_;  // the first throw watched from start to landing
    std::optional<Aim> aim_;
    int looks_ = 0, version_ = 0;
};

}  // namespace br::playtest
