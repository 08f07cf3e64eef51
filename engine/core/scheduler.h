#pragma once
// Timed routines and delayed calls on the game clock, on one timer heap per clock
// (scaled and unscaled), so a frame with nothing due costs a look at the heap top.
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/std_compat.h"

namespace engine {

class Clock;
class Component;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs the routine up to its first wait and keeps it if it did not finish.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    /// Stops every routine of `owner` (linear in their number).
    void stopAll(Component& owner);
    bool isRunning(RoutineHandle handle) const;

    InvokeHandle invoke(Component& owner, std::function<void()> call, double delay, double period);
    void cancel(InvokeHandle handle);
    void cancelAll(Component& owner);
    bool isScheduled(InvokeHandle handle) const;

    /// Resumes every routine and fires every call that is due this frame.
    void runDue();

    std::size_t routineCount() const { return liveRoutines_; }
    std::size_t invokeCount() const { return liveInvokes_; }

    // Used by the awaitables.
    void suspendFor(std::uint32_t slot, double seconds, bool realtime);
    void suspendNextFrame(std::uint32_t slot);
    void suspendUntil(std::uint32_t slot, std::function<bool()> condition);

private:
    using Coro = compat::coroutine_handle<Routine::promise_type>;
    struct RoutineSlot {
        Coro coro;
        Component* owner = nullptr;
        std::uint32_t generation = 0;
        bool running = false;
        bool stopRequested = false;
        std::function<bool()> condition;
        std::uint32_t nextFree = 0;
    };
    struct InvokeSlot {
        std::function<void()> call;
        Component* owner = nullptr;
        double period = -1;
        std::uint32_t generation = 0;
        std::uint32_t nextFree = 0;
        bool firing = false;
        bool cancelled = false;
    };
    struct Timer {
        double due;
        std::uint64_t seq;
        std::int64_t frame; ///< frame in which it was set; it never fires in that frame
        std::uint32_t slot;
        std::uint32_t generation;
        bool isInvoke;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct FrameWait {
        std::int64_t frame;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    using Heap = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

    void resume(std::uint32_t slot);
    void freeRoutine(std::uint32_t slot);
    void freeInvoke(std::uint32_t slot);
    void drain(Heap& heap, double now);
    void fireInvoke(std::uint32_t slot);
    bool ownerActive(const Component* owner) const;

    const Clock& clock_;
    std::vector<RoutineSlot> routines_{1};
    std::vector<InvokeSlot> invokes_{1};
    std::uint32_t freeRoutine_ = 0, freeInvoke_ = 0;
    std::size_t liveRoutines_ = 0, liveInvokes_ = 0;
    Heap scaled_, realtime_;
    std::vector<FrameWait> nextFrame_, conditions_;
    std::uint64_t seq_ = 0;
};

} // namespace engine
