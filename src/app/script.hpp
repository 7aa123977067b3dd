// The script runner: one command a line, driving the game without a window (or inside one).
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "app/host.hpp"
#include "platform/engine/bindings.hpp"

namespace br {

// Splits a line into words; double quotes group a value with spaces; `#` outside quotes ends it.
// Returns nullopt when a quote is left open.
std::optional<std::vector<std::string>> split_words(const std::string& line);
// Shortest fixed-notation text that reads back as the same float ("30", "0.0001", "29.5").
std::string format_float(float v);
std::string format_value(const Value& v);

class ScriptRunner {
public:
    // The shortest frame time a script may set, and the most frames one command may run (about
    // 4.6 hours of game at 60 frames a second): a mistyped number ends in a message, not a run
    // that never stops.
    static constexpr double kMinDt = 1e-6;
    // The longest: a day, the reward calendar's own step. Longer frames only move clocks past
    // the years they can be written in.
    static constexpr double kMaxDt = 86400.0;
    static constexpr long kMaxFrames = 1'000'000;
    // The longest message a failed line prints.
    static constexpr std::size_t kMessageCap = 400;

    // `frame_hook` runs after every frame (the window renders there); it may be empty.
    ScriptRunner(Host& host, std::function<void()> frame_hook = {});
    // In the window, `live SECONDS` hands the game to the window's own loop for that long (real
    // time, the screen rule, drawing only what changed); `play` returns false once the window
    // was closed. Without it the command is refused.
    void set_live(std::function<bool(double)> play) { live_ = std::move(play); }
    // Runs every line; on the first failure prints "line N: MESSAGE" to stderr and returns 1.
    // A stop (a signal, or request_stop) ends the run after the frame it came in, with a line
    // that says so; a signal's run returns 128 + its number, as a shell would show it.
    int run(std::istream& in);
    // Stops the run after the current frame, returning `code` with "line N: WHY".
    void request_stop(const std::string& why, int code);
    // One command; an error message, or empty on success.
    std::string execute(const std::vector<std::string>& words);
    // PATH as `print` shows it, or nullopt with `error` set.
    std::optional<std::string> read_path(const std::string& path, std::string& error);

private:
    // Runs one frame; false once the run is to stop.
    bool step_frame();
    bool stopping();
    std::string cmd_live(const std::vector<std::string>& w);
    std::string cmd_load(const std::vector<std::string>& w);
    std::string cmd_press(const std::vector<std::string>& w);
    std::string cmd_call(const std::vector<std::string>& w);
    std::string cmd_aim(const std::vector<std::string>& w);
    std::string cmd_move(const std::vector<std::string>& w);
    std::string cmd_until(const std::vector<std::string>& w);
    std::string cmd_pref(const std::vector<std::string>& w);
    std::string cmd_set(const std::vector<std::string>& w);
    std::string cmd_ad(const std::vector<std::string>& w);
    std::string cmd_misc(const std::vector<std::string>& w);
    std::string cmd_check(const std::vector<std::string>& w);
    // The live gun's camera (the view that `aim` turns), if any.
    GameObject* gun_camera(float* range = nullptr);
    // The live object named `name` nearest to the gun's camera (or to the origin without one).
    GameObject* nearest_named(const std::string& name);
    std::optional<std::string> read_record(const std::string& path, std::string& error);
    std::optional<std::string> read_engine_value(const std::string& path);
    // Resolves CLASS.FIELD[i] (with an optional suffix) to a field of a controller or a static.
    struct Resolved {
        Component* owner = nullptr;  // the controller; null for a static
        FieldRef field;              // false when the path names the controller itself
        FieldRef element;
        std::vector<std::string> suffix;
        FieldRef target() const { return element ? element : field; }
        GameObject* object() const {
            if (const FieldRef f = target()) return f.object();
            return owner ? &owner->object() : nullptr;
        }
        Component* component() const {
            if (const FieldRef f = target()) return f.component();
            return owner;
        }
    };
    std::optional<Resolved> resolve(const std::string& path, std::string& error);
    std::optional<std::string> print_resolved(Resolved& r, std::string& error);
    std::string set_resolved(Resolved& r, const std::string& value);

    Host& host_;
    std::function<void()> frame_hook_;
    std::function<bool(double)> live_;
    float dt_ = 1.0f / 60.0f;
    int line_ = 0;
    std::string stop_reason_;
    int stop_code_ = 0;
};

}  // namespace br
