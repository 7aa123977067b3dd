// The script runner's commands.
#include "app/script.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/stop_signals.hpp"
#include "platform/engine/message_text.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/services/device.hpp"
#include "platform/ui/ui.hpp"

namespace br {

// Runs a test script against the host's engine and simulated services, one command a line. run
// splits each line with split_words and passes the words to execute, which picks the command; a
// command answers with an empty string on success or a message, and the first message ends the
// run. Commands that let time pass go through step_frame, which looks for a stop after each frame,
// so a long one can be cut short. The frame time set by dt holds for the commands after it.
std::optional<std::vector<std::string>> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, in_word = false;
    for (char ch : line) {
        // Between quotes a blank or a # is an ordinary character, and there is no way to escape a
        // quote.
        if (quoted) {
            if (ch == '"')
                quoted = false;
            else
                word += ch;
            continue;
        }
        // Starts a comment even in the middle of a word: load a#b gives the words load and a.
        if (ch == '#') break;
        if (ch == '"') {
            // Setting in_word here makes "" count as an empty word. A quote may also open inside a
            // word, so ab"c d" is the single word abc d.
            quoted = in_word = true;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += ch;
            in_word = true;
        }
    }
    if (quoted) return std::nullopt;
    if (in_word) words.push_back(word);
    return words;
}

ScriptRunner::ScriptRunner(Host& host, std::function<void()> frame_hook)
    : host_(host), frame_hook_(std::move(frame_hook)) {}

void ScriptRunner::request_stop(const std::string& why, int code) {
    // The first reason wins. Zero stands for no stop, so a request with code 0 would not end the
    // run.
    if (stop_code_ != 0) return;
    stop_reason_ = why;
    stop_code_ = code;
}

bool ScriptRunner::stopping() {
    // The exit code follows the shell's custom of 128 plus the signal number, so SIGINT, 2, gives
    // 130.
    if (const int signal = stop_requested(); signal != 0)
        request_stop(fmt::format("stopped by {}", signal_name(signal)), 128 + signal);
    return stop_code_ != 0;
}

int ScriptRunner::run(std::istream& in) {
    std::string line;
    // The stop is tested before getline, so no further line is read once one is asked for.
    while (!stopping() && std::getline(in, line)) {
        ++line_;
        auto words = split_words(line);
        std::string error = words ? (words->empty() ? "" : execute(*words)) : "unclosed quote";
        // Tested before the error, so that a stop's own reason and exit code are reported rather
        // than the message of the command it interrupted.
        if (stopping()) break;
        if (!error.empty()) {
            // Messages repeat the script's own words, which may be any length.
            std::fprintf(stderr, "line %d: %s\n", line_, echo_text(error, kMessageCap).c_str());
            return 1;
        }
    }
    if (!stopping()) return 0;
    std::fprintf(stderr, "line %d: %s\n", line_, stop_reason_.c_str());
    return stop_code_;
}

bool ScriptRunner::step_frame() {
    // The hook runs after the engine's frame, and the stop is tested last, so one that arrives
    // during either ends the caller's loop at this frame.
    host_.engine().frame(dt_);
    if (frame_hook_) frame_hook_();
    return !stopping();
}

std::string ScriptRunner::execute(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    auto count_is = [&](std::size_t lo, std::size_t hi) {
        return w.size() >= lo && w.size() <= hi;
    };
    if (c == "load") return count_is(2, 2) ? cmd_load(w) : "usage: load SCENE";
    if (c == "frames" || c == "seconds" || c == "dt") {
        if (!count_is(2, 2)) return "usage: " + c + " VALUE";
        auto f = parse_float(w[1]);
        if (!f) return c + ": " + detail::float_refusal(w[1]);
        // Shared by all three commands, so the frame loops below never get a negative count.
        if (*f < 0) return "bad number " + w[1];
        if (c == "dt") {
            // The limits are narrowed to float like the parsed value; compared as doubles, a value
            // typed exactly at a limit could be refused for its rounding.
            if (*f < static_cast<float>(kMinDt) || *f > static_cast<float>(kMaxDt))
                return fmt::format("dt must be {} to {} s, not {}", kMinDt, kMaxDt, w[1]);
            dt_ = *f;
        } else if (c == "frames") {
            // Parsed a second time, now as a whole number; the float above served only the shared
            // checks.
            auto n = parse_int(w[1]);
            if (!n) return "frames: " + detail::int_refusal(w[1]);
            if (*n > kMaxFrames) return fmt::format("at most {} frames a command", kMaxFrames);
            for (int i = 0; i < *n && step_frame(); ++i) {
            }
        } else {
            // Whole frames of the current frame time, so S = 2.25 at dt 0.05 is exactly 45 frames.
            const double n = std::ceil(static_cast<double>(*f) / dt_ - 1e-6);
            // Checked before anything runs, so a request that is too long advances no frame at
            // all.
            if (n > static_cast<double>(kMaxFrames))
                return fmt::format("seconds {} is more than {} frames at dt {}", w[1], kMaxFrames,
                                   dt_);
            for (double i = 0; i < n && step_frame(); ++i) {
            }
        }
        return {};
    }
    if (c == "press") return count_is(2, 3) ? cmd_press(w) : "usage: press OP [ARG]";
    if (c == "call") return count_is(2, 3) ? cmd_call(w) : "usage: call OP [ARG]";
    if (c == "aim") return count_is(2, 2) ? cmd_aim(w) : "usage: aim NAME";
    if (c == "axes") {
        // The word count is tested first, so a short line gets the usage text instead of reading
        // past the end of the words.
        auto x = w.size() == 3 ? parse_float(w[1]) : std::nullopt;
        auto y = w.size() == 3 ? parse_float(w[2]) : std::nullopt;
        if (!x || !y) return "usage: axes X Y";
        host_.engine().set_axis("Mouse X", *x);
        host_.engine().set_axis("Mouse Y", *y);
        return {};
    }
    if (c == "move") return cmd_move(w);
    if (c == "until") return count_is(3, 4) ? cmd_until(w) : "usage: until PATH VALUE [S]";
    if (c == "pref") return cmd_pref(w);
    if (c == "set") return count_is(3, 3) ? cmd_set(w) : "usage: set PATH VALUE";
    if (c == "print" || c == "expect" || c == "near") return cmd_check(w);
    if (c == "net" || c == "ad") return cmd_ad(w);
    if (c == "live") return count_is(2, 2) ? cmd_live(w) : "usage: live SECONDS";
    // Takes the remaining commands and also answers for unknown ones.
    return cmd_misc(w);
}

std::string ScriptRunner::cmd_load(const std::vector<std::string>& w) {
    Engine& e = host_.engine();
    const std::size_t before = e.scene_records().size();
    // A word that parses as a whole number is always an index, so a scene whose name is such a
    // number cannot be loaded by name.
    if (auto index = parse_int(w[1]))
        e.load_scene(*index);
    else
        e.load_scene(w[1]);
    // Carries out the load now instead of leaving it pending, so the next command already works on
    // the new scene.
    e.apply_pending_load();
    // A load that worked adds a scene record; an unchanged count means nothing matched the word.
    if (e.scene_records().size() == before) return "no scene " + w[1];
    return {};
}

namespace {

std::vector<Button*> pressable_buttons(Engine& e) {
    std::vector<Button*> out;
    for (GameObject* o : e.all_objects())
        if (Button* b = o->get<Button>(); b && b->pressable()) out.push_back(b);
    return out;
}

}  // namespace

std::string ScriptRunner::cmd_press(const std::vector<std::string>& w) {
    Engine& e = host_.engine();
    const bool has_arg = w.size() == 3;
    for (Button* b : pressable_buttons(e)) {
        for (const Binding& binding : b->bindings) {
            // With ARG the binding must carry that very argument. Without it the first binding of
            // that name matches, whatever argument it has.
            if (binding.name() != w[1] || (has_arg && (!binding.has_arg || binding.arg != w[2])))
                continue;
            // Returns at once, so one press clicks one button even when several are bound to the
            // same operation.
            return b->click();
        }
    }
    // With no ARG the word may instead be the path of a button object. Bindings were tried first,
    // so they win when both would match, and a path that does not resolve falls through to the
    // general message.
    if (!has_arg) {
        std::string error;
        auto r = resolve(w[1], error);
        if (r && r->object()) {
            Button* b = r->object()->get<Button>();
            if (!b) return w[1] + " is not a button";
            if (!b->pressable()) return "button " + w[1] + " is not live and pressable";
            return b->click();
        }
    }
    return "no live, pressable button bound to " + w[1] + (has_arg ? " " + w[2] : "");
}

std::string ScriptRunner::cmd_call(const std::vector<std::string>& w) {
    const std::size_t dot = w[1].find('.');
    if (dot == std::string::npos) return "usage: call CLASS.OPERATION [ARG]";
    const std::string cls = w[1].substr(0, dot), op = w[1].substr(dot + 1);
    const std::string arg = w.size() == 3 ? w[2] : "";
    Engine& e = host_.engine();
    Component* c = e.find_component(cls);
    // A live component's own operations come first. Only when that finds nothing is the class
    // looked up in the registry for a static operation, which needs no live component.
    const Operation* o = c ? c->class_bindings().find_op(op) : nullptr;
    if (!o) {
        const ClassInfo* info = ClassRegistry::instance().find(cls);
        if (!info) return "unknown class " + cls;
        o = info->bindings->find_static_op(op);
        if (!o) return (c ? cls : "no live " + cls) + " has no operation " + op;
    }
    // Both mismatches are refused before the operation runs, so a missing argument is never passed
    // on as an empty string.
    if (o->arg() != Operation::Arg::None && w.size() != 3) return op + " needs an argument";
    if (o->arg() == Operation::Arg::None && w.size() == 3)
        return op + " takes no argument, not " + w[2];
    // c is null here when a static operation was found for a class with no live component.
    if (const std::string refused = o->run(c, e, arg); !refused.empty()) return op + ": " + refused;
    return {};
}

std::string ScriptRunner::cmd_move(const std::vector<std::string>& w) {
    Engine& e = host_.engine();
    Vec3 where{0.0f};
    // The word count tells the two forms apart: four words with "to" take the position of a
    // component's object, five words give coordinates.
    if (w.size() == 4 && w[2] == "to") {
        Component* c = e.find_component(w[3]);
        if (!c) return "no live " + w[3];
        where = c->object().position();
    } else if (w.size() == 5) {
        auto v = parse_vec3(w[2] + " " + w[3] + " " + w[4]);
        if (!v) return "bad position";
        where = *v;
    } else {
        return "usage: move NAME X Y Z | move NAME to CLASS";
    }
    // Looked up only after the position is known to be good, so a refused command moves nothing.
    GameObject* target = nearest_named(w[1]);
    if (!target) return "no live object named " + w[1];
    target->set_position(where);
    return {};
}

std::string ScriptRunner::cmd_until(const std::vector<std::string>& w) {
    float limit = 60.0f;
    if (w.size() == 4) {
        auto s = parse_float(w[3]);
        if (!s) return "bad seconds " + w[3];
        limit = *s;
    }
    // The default of 60 is never negative, so w[3] exists whenever this message is built.
    if (limit < 0) return "bad seconds " + w[3];
    // Measured in unscaled time, so the script's timescale setting does not stretch or shorten the
    // wait.
    const double deadline = host_.engine().unscaled_time() + limit;
    std::string error, last;
    for (long frames = 0;; ++frames) {
        auto v = read_path(w[1], error);
        // Tested before the first frame, so a condition that already holds runs none. The
        // comparison is of text: a value printed as 1 does not match 1.0.
        if (v && *v == w[2]) return {};
        // Kept for the messages below, which show the current value when the path can be read and
        // the read error otherwise.
        if (v) last = *v;
        if (host_.engine().unscaled_time() >= deadline)
            return fmt::format("{} is {} after {} s, not {}", w[1], v ? last : error, limit, w[2]);
        // A second bound beside the deadline, for frame times so small that the seconds would take
        // too many frames.
        if (frames >= kMaxFrames)
            return fmt::format("{} is {} after {} frames (the most one command runs), not {}", w[1],
                               v ? last : error, kMaxFrames, w[2]);
        error.clear();
        // Empty although the value was never reached: run sees the stop and reports its reason
        // instead.
        if (!step_frame()) return {};
    }
}

std::string ScriptRunner::cmd_pref(const std::vector<std::string>& w) {
    PrefStore& p = host_.prefs();
    if (w.size() == 3 && w[1] == "delete") {
        p.remove(w[2]);
        return {};
    }
    if (w.size() != 5 || w[1] != "set")
        return "usage: pref set int|float|string KEY VALUE | pref delete KEY";
    // The script names the type, and a word that does not parse as it leaves the store untouched.
    if (w[2] == "int") {
        auto v = parse_int(w[4]);
        if (!v) return "pref set int: " + detail::int_refusal(w[4]);
        p.set_int(w[3], *v);
    } else if (w[2] == "float") {
        auto v = parse_float(w[4]);
        if (!v) return "pref set float: " + detail::float_refusal(w[4]);
        p.set_float(w[3], *v);
    } else if (w[2] == "string") {
        p.set_string(w[3], w[4]);
    } else {
        return "pref set needs int, float or string";
    }
    return {};
}

std::string ScriptRunner::cmd_set(const std::vector<std::string>& w) {
    // This word and targetfps are settings of the engine and are taken before any path is
    // resolved.
    if (w[1] == "timescale") {
        auto f = parse_float(w[2]);
        if (!f) return "bad number";
        host_.engine().set_time_scale(*f);
        return {};
    }
    if (w[1] == "targetfps") {
        auto n = parse_int(w[2]);
        if (!n) return "bad number";
        host_.engine().set_target_frame_rate(*n);
        return {};
    }
    std::string error;
    auto r = resolve(w[1], error);
    if (!r) return error;
    return set_resolved(*r, w[2]);
}

std::string ScriptRunner::cmd_ad(const std::vector<std::string>& w) {
    if (w.size() == 2 && w[0] == "net" && (w[1] == "on" || w[1] == "off")) {
        host_.device().set_network(w[1] == "on");
        return {};
    }
    // The size is tested first, so w[2] is read only when it exists.
    if (w.size() != 3 || w[0] != "ad" || (w[2] != "on" && w[2] != "off"))
        return "usage: net on|off | ad interstitial|video-interstitial|video on|off";
    const bool on = w[2] == "on";
    if (w[1] == "interstitial")
        host_.ads().set_interstitial_ready(AdNetwork::Default, on);
    else if (w[1] == "video-interstitial")
        host_.ads().set_interstitial_ready(AdNetwork::Video, on);
    else if (w[1] == "video")
        host_.ads().set_video_ready(on);
    else
        return "unknown ad kind " + w[1];
    return {};
}

std::string ScriptRunner::cmd_live(const std::vector<std::string>& w) {
    // Set only where a window can run the game in real time; without it the command is refused.
    if (!live_) return "live needs the window";
    const auto seconds = parse_float(w[1]);
    if (!seconds || *seconds < 0 || *seconds > 3600) return "bad number of seconds " + w[1];
    if (!live_(*seconds)) return "the window was closed";
    return {};
}

std::string ScriptRunner::cmd_misc(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "clock" && w.size() == 2) {
        auto h = parse_float(w[1]);
        // The sign is required because the value is a shift, not a time of day: clock 2 gets the
        // usage text.
        if (!h || (w[1][0] != '+' && w[1][0] != '-')) return "usage: clock +H | clock -H";
        // A shift past the device's own limit stops there; clamping first keeps the rounding
        // defined.
        const double limit = static_cast<double>(SimulatedDevice::kMaxClockShift.count());
        // Hours become whole seconds, so +1.5 shifts the clock by 5400.
        host_.device().shift_clock(std::chrono::seconds(
            static_cast<long long>(std::llround(std::clamp(*h * 3600.0, -limit, limit)))));
        return {};
    }
    if (c == "random" && w.size() >= 2) {
        for (std::size_t i = 1; i < w.size(); ++i) {
            auto v = parse_int(w[i]);
            if (!v) return "bad number " + w[i];
            // Queued one by one as they parse, so numbers ahead of a bad word stay queued.
            host_.device().queue_random(*v);
        }
        return {};
    }
    if (c == "signin" && w.size() == 2) {
        // The word fail makes the next sign-in fail with an empty name; any other word is the name
        // it succeeds with.
        host_.signin().set_next(w[1] != "fail", w[1] == "fail" ? "" : w[1]);
        return {};
    }
    if ((c == "pause" || c == "resume") && w.size() == 1) {
        host_.engine().app_pause(c == "pause");
        return {};
    }
    return "unknown command " + c;
}

std::string ScriptRunner::cmd_check(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    // The counts include the command itself: print takes a path, expect a path and a value, near a
    // tolerance as well.
    const std::size_t want = c == "print" ? 2 : c == "expect" ? 3 : 4;
    if (w.size() != want)
        return c == "print"    ? "usage: print PATH"
               : c == "expect" ? "usage: expect PATH VALUE"
                               : "usage: near PATH VALUE TOL";
    std::string error;
    auto v = read_path(w[1], error);
    if (!v) return error;
    if (c == "print") {
        std::printf("%s = %s\n", w[1].c_str(), v->c_str());
        std::fflush(stdout);  // a tool reading the run's output as it goes sees each value at once
        return {};
    }
    // Compares text exactly; near is the one to use for numbers that may be rounded.
    if (c == "expect")
        return *v == w[2] ? "" : fmt::format("{} is {}, expected {}", w[1], *v, w[2]);
    auto have = parse_float(*v), expected = parse_float(w[2]), tol = parse_float(w[3]);
    if (!expected || !tol) return "near needs numbers";
    if (!have) return fmt::format("{} is {}, not a number", w[1], *v);
    // A difference equal to the tolerance passes, so near PATH 10 0.5 accepts 9.5 to 10.5 with
    // both ends included.
    if (std::fabs(*have - *expected) > *tol)
        return fmt::format("{} is {}, expected {} within {}", w[1], *v, w[2], w[3]);
    return {};
}

}  // namespace br
