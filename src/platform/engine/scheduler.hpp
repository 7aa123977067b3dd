// Runs the timed sequences and repeating timers of components on game time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/routine.hpp"

namespace br {

class Component;

class Scheduler {
public:
    // Takes a sequence whose first step has run; keeps it until it finishes or its owner stops it.
    void start(Component* owner, const std::string& name, Routine routine, double now,
               std::uint64_t frame);
    void stop(Component* owner);
    void stop(Component* owner, const std::string& name);
    void add_timer(Component* owner, const std::string& operation, double first_at,
                   double interval);
    void cancel_timers(Component* owner);
    // Resumes what is due at game time `now` in frame `frame`, then fires due timers.
    void run(double now, std::uint64_t frame);
    std::size_t routine_count() const;
    bool running(const Component* owner, const std::string& name) const;
    // The repeating timers set and not cancelled, each with the operation it calls by name.
    struct TimerCall {
        const Component* owner;
        std::string operation;
    };
    std::vector<TimerCall> timer_calls() const;

private:
    struct Entry {
        Component* owner;
        std::string name;
        Routine routine;
        double wake_at = 0.0;
        std::uint64_t earliest_frame = 0;
        bool cancelled = false;
    };
    struct Timer {
        Component* owner;
        std::string operation;
        double next_at;
        double interval;
        std::uint64_t earliest_frame;
        bool cancelled = false;
    };
    static void schedule(Entry& e, double now, std::uint64_t frame);
    void resume_due(double now, std::uint64_t frame);
    void fire_timers(double now, std::uint64_t frame);
    void sweep();

    std::vector<Entry> entries_;
    std::vector<Entry> incoming_;  // started while others were being resumed
    std::vector<Timer> timers_;
    std::vector<Timer> incoming_timers_;
    bool running_ = false;
    std::uint64_t current_frame_ = 0;
};

}  // namespace br
