// Timed sequences and repeating timers on game time.
#include <gmock/gmock.h>

#include "fixture.hpp"

namespace br::test {
namespace {

using ::testing::ElementsAre;

// Drives coroutine waits and a named repeating timer through small behaviours that count their own
// steps, then compares the counts after a chosen number of frames. A test attaches the behaviour
// to a new object, starts its routine or timer, and moves time on with frames(). The counters go
// up before and after each suspension, so their value tells how far a routine got. The tests that
// stop a routine also read the scheduler's count, to show that it is gone and not merely idle.
class Waiter : public Behaviour<Waiter> {
    BR_CLASS_NAME(Waiter)
public:
    double woke_at_unscaled = -1;
    int steps = 0;
    int ticks = 0;
    void run_wait(double s) { start_routine("Wait", wait(s)); }
    void run_forever() { start_routine("Forever", forever()); }
    void tick() {
        ++ticks;
        // Cancels from inside the callback itself: with a delay of 0.5 and an interval of 0.25 the
        // calls come at 0.5, 0.75 and 1.0, and the third ends the series.
        if (ticks == 3) cancel_invoke();
    }
    // The timer finds its operation by this string, so it must match the name given to
    // invoke_repeating.
    static void bind(ClassBindings& b) { b.op("tick", &Waiter::tick); }

private:
    Routine wait(double s) {
        ++steps;
        co_await seconds(s);
        ++steps;
        woke_at_unscaled = engine().unscaled_time();
    }
    Routine forever() {
        for (;;) {
            ++steps;
            co_await next_frame();
        }
    }
};

TEST_F(EngineTest, FirstStepRunsInsideTheCallAndTheWaitIsGameTime) {
    Waiter& w = engine->create("w").add<Waiter>();
    w.run_wait(1.0);
    EXPECT_EQ(w.steps, 1);
    frames(59);
    EXPECT_EQ(w.steps, 1);
    frames(2);
    EXPECT_EQ(w.steps, 2);
}

TEST_F(EngineTest, PausedTimeScaleStretchesAOneSecondWaitToTenThousandSeconds) {
    Waiter& w = engine->create("w").add<Waiter>();
    engine->set_time_scale(0.0001f);
    w.run_wait(1.0);
    // 9990 real seconds at a scale of 0.0001 are 0.999 game seconds, just short of the wait; the
    // 20 after them make 1.001.
    frames(9990, 1.0f);
    EXPECT_EQ(w.steps, 1);
    frames(20, 1.0f);
    ASSERT_EQ(w.steps, 2);
    EXPECT_NEAR(w.woke_at_unscaled, 10000.0, 2.0);
}

TEST_F(EngineTest, ZeroSecondWaitResumesInTheNextFrame) {
    Waiter& w = engine->create("w").add<Waiter>();
    frames(1);
    w.run_wait(0.0);
    EXPECT_EQ(w.steps, 1);
    frames(1);
    EXPECT_EQ(w.steps, 2);
}

TEST_F(EngineTest, HidingTheObjectStopsItsSequencesAndShowingDoesNotRestartThem) {
    Waiter& w = engine->create("w").add<Waiter>();
    w.run_forever();
    frames(3);
    // One step inside the starting call and one in each of the three frames.
    EXPECT_EQ(w.steps, 4);
    w.object().set_shown(false);
    w.object().set_shown(true);
    frames(3);
    EXPECT_EQ(w.steps, 4);
    EXPECT_EQ(engine->scheduler().routine_count(), 0u);
}

TEST_F(EngineTest, SequenceEndsWithItsComponent) {
    Waiter& w = engine->create("w").add<Waiter>();
    w.run_forever();
    engine->destroy(w.object());
    frames(1);
    EXPECT_EQ(engine->scheduler().routine_count(), 0u);
}

TEST_F(EngineTest, RepeatingTimerCallsTheOperationByNameUntilCancelled) {
    Waiter& w = engine->create("w").add<Waiter>();
    w.invoke_repeating("tick", 0.5f, 0.25f);
    frames(5, 0.1f);  // t = 0.5
    EXPECT_EQ(w.ticks, 1);
    frames(5, 0.1f);  // t = 1.0: fired at 0.75 and 1.0, cancelled on the third
    EXPECT_EQ(w.ticks, 3);
    frames(20, 0.1f);
    EXPECT_EQ(w.ticks, 3);
}

// A sequence that hides its own object mid-step must finish that step safely.
class SelfHider : public Behaviour<SelfHider> {
    BR_CLASS_NAME(SelfHider)
public:
    int after = 0;
    void start() override { start_routine("Hide", hide()); }

private:
    Routine hide() {
        co_await seconds(0.1);
        // Hiding stops this routine while its body is still running, so the increment below must
        // still happen, but the second wait never resumes: after ends at 1, not 2.
        object().set_shown(false);
        ++after;
        co_await seconds(0.1);
        ++after;
    }
};

TEST_F(EngineTest, SequenceThatHidesItsOwnObjectStopsAfterThatStep) {
    SelfHider& s = engine->create("s").add<SelfHider>();
    frames(30);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(engine->scheduler().routine_count(), 0u);
}

}  // namespace
}  // namespace br::test
