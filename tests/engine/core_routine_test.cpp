/*
 * Tests routines (coroutines owned by a component) and delayed calls, both driven by game time.
 * Steps are recorded with the frame they ran in, and a shared tick counter shows whether repeating
 * work goes on. The tests advance the clock by frames, then check that work ends when it is
 * stopped or cancelled, or when its object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "../support/engine_fixture.h"

using namespace engine;

namespace {

class Stepper : public Component {
public:
    std::vector<std::pair<int, std::int64_t>> marks; // (step, frame)
    int ticks = 0;
    InvokeHandle repeating;

    Routine ThreeSteps() {
        mark(1);
        co_await Wait(0.5);
        mark(2);
        co_await NextFrame();
        mark(3);
    }
    Routine Forever() {
        // Never returns, so it can only be ended from outside.
        for (;;) {
            co_await Wait(0.1);
            ++ticks;
        }
    }
    // The handle exists only once startRoutine() has returned, so it is passed by pointer. The
    // first wait lets the caller store it before it is read here.
    Routine StopsItself(RoutineHandle* self) {
        co_await NextFrame();
        stopRoutine(*self);
        mark(99); // still runs to the next suspension point
        co_await NextFrame();
        mark(100);
    }
    Routine ZeroWait() {
        co_await Wait(0);
        mark(7);
    }
    void Tick() { ++ticks; }
    void mark(int step) { marks.emplace_back(step, Time::frameCount()); }
};

struct RoutineFixture : ::testing::Test {
    testing_support::EngineFixture f;
    Stepper* s = nullptr;
    void SetUp() override { s = &f.scene().createObject("S").addComponent<Stepper>(); }
};

TEST_F(RoutineFixture, RunsToFirstWaitAtOnceThenOnTheGameClock) {
    f.frames(1);
    const double t0 = f.eng->clock().time();
    s->startRoutine(s->ThreeSteps());
    ASSERT_EQ(s->marks.size(), 1u);
    f.seconds(0.45);
    EXPECT_EQ(s->marks.size(), 1u);
    while (s->marks.size() < 2) f.frames(1);
    // A wait ends on the first frame at or after its time, so it may overshoot by up to one frame.
    EXPECT_NEAR(f.eng->clock().time() - t0, 0.5, 1.0 / 60 + 1e-6);
    f.frames(1);
    ASSERT_EQ(s->marks.size(), 3u);
    EXPECT_EQ(s->marks[2].second, s->marks[1].second + 1);
}

TEST_F(RoutineFixture, EveryWaitLastsAtLeastOneFrame) {
    f.frames(1);
    s->startRoutine(s->ZeroWait());
    // Even a zero wait suspends, so nothing is marked inside startRoutine().
    EXPECT_TRUE(s->marks.empty());
    f.frames(1);
    ASSERT_EQ(s->marks.size(), 1u);
}

TEST_F(RoutineFixture, TimeScaleZeroHoldsRoutinesAndCalls) {
    f.frames(1);
    s->startRoutine(s->Forever());
    s->invokeRepeating(&Stepper::Tick, 0.1f, 0.1f);
    f.seconds(1.0);
    const int before = s->ticks;
    // The routine and the repeating call share the counter: about ten ticks each in one second.
    // The tolerance allows for rounding to frames.
    EXPECT_NEAR(before, 20, 2);
    f.eng->clock().setTimeScale(0);
    f.frames(120);
    EXPECT_EQ(s->ticks, before);
    f.eng->clock().setTimeScale(1);
    f.seconds(0.5);
    EXPECT_NEAR(s->ticks - before, 10, 2);
}

TEST_F(RoutineFixture, StoppingIsHarmlessAndEndsTheRoutine) {
    f.frames(1);
    RoutineHandle h = s->startRoutine(s->Forever());
    EXPECT_TRUE(s->isRunning(h));
    s->stopRoutine(h);
    EXPECT_FALSE(s->isRunning(h));
    s->stopRoutine(h); // stopping an ended routine
    s->stopRoutine({});
    f.seconds(1);
    EXPECT_EQ(s->ticks, 0);

    // Declared before the routine starts because the routine keeps its address.
    RoutineHandle self{};
    self = s->startRoutine(s->StopsItself(&self));
    f.frames(3);
    // Step 99 ran after the stop, but 100 did not: the routine ended at its next suspension point.
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->marks[0].first, 99);
}

TEST_F(RoutineFixture, RoutinesEndWithDeactivationAndDestruction) {
    f.frames(1);
    s->startRoutine(s->Forever());
    f.seconds(0.35);
    const int before = s->ticks;
    s->gameObject().setActive(false);
    f.seconds(1);
    s->gameObject().setActive(true);
    f.seconds(1);
    EXPECT_EQ(s->ticks, before) << "a deactivated object's routines do not resume";
    // Deactivation removed the routine from the scheduler; it is not merely paused.
    EXPECT_EQ(f.eng->scheduler().routineCount(), 0u);

    s->startRoutine(s->Forever());
    s->invokeRepeating(&Stepper::Tick, 0.1f, 0.1f);
    destroy(s->gameObject());
    // The object is destroyed at this frame's end, which must drop both its routine and its
    // repeating call.
    f.frames(1);
    EXPECT_EQ(f.eng->scheduler().routineCount(), 0u);
    EXPECT_EQ(f.eng->scheduler().invokeCount(), 0u);
    f.seconds(1); // nothing left to touch the destroyed component
}

TEST_F(RoutineFixture, DelayedAndRepeatingCalls) {
    f.frames(1);
    InvokeHandle once = s->invoke(&Stepper::Tick, 1.0f);
    f.seconds(0.95);
    EXPECT_EQ(s->ticks, 0);
    f.seconds(0.1);
    EXPECT_EQ(s->ticks, 1);
    // A single call is finished once it has run, so its handle no longer counts as pending.
    EXPECT_FALSE(s->isInvoking(once));

    // Every 0.25 s, first after 1 s: 4 calls in the second after the first.
    s->ticks = 0;
    InvokeHandle rep = s->invokeRepeating(&Stepper::Tick, 1.0f, 0.25f);
    f.seconds(0.99);
    EXPECT_EQ(s->ticks, 0);
    // Now at 1.99 s: calls fell at 1, 1.25, 1.5 and 1.75 s, and the one due at 2 s has not come
    // yet.
    f.seconds(1.0);
    EXPECT_EQ(s->ticks, 4);
    s->cancelInvoke(rep);
    f.seconds(1.0);
    EXPECT_EQ(s->ticks, 4);
    s->cancelInvoke(rep); // cancelling twice is harmless
}

} // namespace
