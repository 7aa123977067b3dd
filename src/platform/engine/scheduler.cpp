// Timed sequences and repeating timers. Stopping a sequence while it runs is deferred until it
// suspends.
#include "platform/engine/scheduler.hpp"

#include <algorithm>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"

namespace br {

// Reads the wait the sequence left in its promise when it last suspended, so call it after a step
// and before the next resume. An entry is due only when both the frame and the time have come:
// seconds(0) gives wake_at = now, yet frame + 1 keeps it from running twice in one frame.
void Scheduler::schedule(Entry& e, double now, std::uint64_t frame) {
    const RoutineWait& w = e.routine.wait();
    e.earliest_frame = frame + 1;
    e.wake_at = w.kind == RoutineWait::Kind::Seconds ? now + w.seconds : now;
}

void Scheduler::start(Component* owner, const std::string& name, Routine routine, double now,
                      std::uint64_t frame) {
    // The first step ran inside the call that made the routine, so one that never suspended has
    // already finished.
    if (routine.done()) return;
    Entry e{owner, name, std::move(routine)};
    schedule(e, now, frame);
    (running_ ? incoming_ : entries_).push_back(std::move(e));
}

// Marks first and erases later: a sequence may stop its own owner, and destroying a coroutine that
// is still executing is undefined behaviour. While run() is active, its closing sweep() does the
// erasing.
void Scheduler::stop(Component* owner) {
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.owner == owner) e.cancelled = true;
    if (!running_) sweep();
}

void Scheduler::stop(Component* owner, const std::string& name) {
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.owner == owner && e.name == name) e.cancelled = true;
    if (!running_) sweep();
}

void Scheduler::add_timer(Component* owner, const std::string& operation, double first_at,
                          double interval) {
    // Even a first_at already in the past waits for the frame after the one last run.
    Timer t{owner, operation, first_at, interval, current_frame_ + 1};
    (running_ ? incoming_timers_ : timers_).push_back(std::move(t));
}

void Scheduler::cancel_timers(Component* owner) {
    for (auto* list : {&timers_, &incoming_timers_})
        for (auto& t : *list)
            if (t.owner == owner) t.cancelled = true;
    if (!running_) sweep();
}

void Scheduler::run(double now, std::uint64_t frame) {
    // Set before anything runs, so that timers added by a sequence or an operation count from this
    // frame.
    current_frame_ = frame;
    running_ = true;
    // Sequences go first: a timer cancelled by one of them no longer fires in this frame.
    resume_due(now, frame);
    fire_timers(now, frame);
    running_ = false;
    sweep();
}

void Scheduler::resume_due(double now, std::uint64_t frame) {
    // Index loop: resuming may start new sequences, which go to `incoming_` and wait for a later
    // frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // The reference outlives the resume because start() and stop() leave entries_ itself alone
        // while running_ is set.
        Entry& e = entries_[i];
        if (e.cancelled || frame < e.earliest_frame || now < e.wake_at) continue;
        e.routine.resume();
        // The new wait counts from this frame's time, not from the old wake_at: seconds(1) due at
        // 1.0 but resumed at 1.25 wakes at 2.25.
        if (!e.routine.done()) schedule(entries_[i], now, frame);
    }
}

void Scheduler::fire_timers(double now, std::uint64_t frame) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].cancelled || frame < timers_[i].earliest_frame || now < timers_[i].next_at)
            continue;
        // Stepping from the due time keeps the rhythm, with at most one firing per run: due at 1.0
        // with interval 0.5 and now at 2.2, it fires once, moves to 1.5 and fires again next
        // frame. An interval of zero or less pushes the next firing out of reach, making a
        // one-shot.
        timers_[i].next_at += timers_[i].interval > 0 ? timers_[i].interval : 1e30;
        Component* owner = timers_[i].owner;
        const std::string operation = timers_[i].operation;
        // Looked up by name at each firing; a name the class lacks is passed over silently.
        if (const Operation* op = owner->class_bindings().find_op(operation)) {
            const std::string refused = op->run(owner, owner->engine(), "");
            if (!refused.empty())
                owner->engine().log().error("timer " + operation + ": " + refused);
        }
    }
}

// Call only with running_ false, since erasing shifts the indices the run loops use. Newcomers are
// appended after the survivors, which preserves starting order.
void Scheduler::sweep() {
    auto finished = [](const Entry& e) { return e.cancelled || e.routine.done(); };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
    for (auto& e : incoming_)
        if (!finished(e)) entries_.push_back(std::move(e));
    incoming_.clear();
    auto cancelled = [](const Timer& t) { return t.cancelled; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), cancelled), timers_.end());
    for (auto& t : incoming_timers_)
        if (!t.cancelled) timers_.push_back(std::move(t));
    incoming_timers_.clear();
}

std::size_t Scheduler::routine_count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (!e.cancelled && !e.routine.done()) ++n;
    return n + incoming_.size();
}

bool Scheduler::running(const Component* owner, const std::string& name) const {
    for (const auto* list : {&entries_, &incoming_})
        for (const auto& e : *list)
            if (e.owner == owner && e.name == name && !e.cancelled && !e.routine.done())
                return true;
    return false;
}

std::vector<Scheduler::TimerCall> Scheduler::timer_calls() const {
    std::vector<TimerCall> out;
    for (const auto* list : {&timers_, &incoming_timers_})
        for (const Timer& t : *list)
            if (!t.cancelled) out.push_back({t.owner, t.operation});
    return out;
}

}  // namespace br
