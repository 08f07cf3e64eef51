/*
 * Runs timed coroutines and delayed calls for components. Both live in reusable slots, named by
 * handles of slot and generation; waits are kept apart, in two timer heaps, a next-frame list and
 * a condition list. An awaitable's await_suspend files the wait, and runDue resumes or calls what
 * has come due. Stopping something does not search these queues: freeing the slot changes its
 * generation, and the leftover entry is dropped when it is reached. Entries carry the frame they
 * were made in and wait for a later one, so work that reschedules itself cannot run twice in a
 * frame.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// ---- Routine and awaitables ----------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    log::error("a timed routine threw; the game layer does not use exceptions");
    // Ends the whole process; no exception leaves a routine.
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this check a self-assignment would destroy the coroutine and then keep its handle.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        // Emptied so that the source's destructor does not destroy the same coroutine again.
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Wait::await_suspend(compat::coroutine_handle<Routine::promise_type> h) const {
    h.promise().scheduler->suspendFor(h.promise().slot, seconds, false);
}
void WaitRealtime::await_suspend(compat::coroutine_handle<Routine::promise_type> h) const {
    h.promise().scheduler->suspendFor(h.promise().slot, seconds, true);
}
void NextFrame::await_suspend(compat::coroutine_handle<Routine::promise_type> h) const {
    h.promise().scheduler->suspendNextFrame(h.promise().slot);
}
void WaitUntil::await_suspend(compat::coroutine_handle<Routine::promise_type> h) {
    h.promise().scheduler->suspendUntil(h.promise().slot, std::move(condition));
}

// ---- Scheduler ----------------------------------------------------------------------

Scheduler::~Scheduler() {
    // Coroutines that have not finished belong to the scheduler once started, so it must destroy
    // them itself.
    for (auto& s : routines_)
        if (s.coro) s.coro.destroy();
}

bool Scheduler::ownerActive(const Component* owner) const {
    // An owner is null once stopAll or cancelAll has detached it, which counts as inactive.
    return owner && owner->gameObject().activeInHierarchy();
}

// Runs the routine up to its first wait before returning, so a routine that never waits is already
// finished and its handle stale. An empty routine or an inactive owner gives an empty handle.
RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    Coro coro = routine.release();
    if (!coro) return {};
    if (!ownerActive(&owner)) {
        log::warn("routine not started: '", owner.name(), "' is inactive");
        // The Routine object has given up ownership by now, so nothing else would free the
        // coroutine.
        coro.destroy();
        return {};
    }
    std::uint32_t slot = freeRoutine_;
    // Zero means that the free list is empty, and the vector grows instead.
    if (slot != 0) {
        freeRoutine_ = routines_[slot].nextFree;
    } else {
        slot = static_cast<std::uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    RoutineSlot& s = routines_[slot];
    s.coro = coro;
    s.owner = &owner;
    // The generation changes on start and again on release, passing over 0 when it wraps. A
    // routine started at 5 leaves its slot at 6, and the next start makes it 7, so a timer stamped
    // 5 matches neither.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.running = false;
    s.stopRequested = false;
    s.condition = nullptr;
    // Awaitables find the scheduler and slot through the promise, so both must be set before the
    // first resume.
    coro.promise().scheduler = this;
    coro.promise().slot = slot;
    ++liveRoutines_;
    const RoutineHandle handle{slot, s.generation};
    // Must precede resume: if the routine finishes at once, freeRoutine removes this entry again.
    owner.routines_.push_back(handle);
    resume(slot);
    return handle;
}

void Scheduler::resume(std::uint32_t slot) {
    Coro coro = routines_[slot].coro;
    routines_[slot].running = true;
    coro.resume();
    // The vector may have grown while the routine ran; index again.
    RoutineSlot& s = routines_[slot];
    s.running = false;
    // A stop asked for during the run takes effect here, at the routine's next suspension, because
    // a coroutine may only be destroyed while suspended.
    if (coro.done() || s.stopRequested) freeRoutine(slot);
}

// Empties the slot, puts it on the free list and removes the handle from the owner. The generation
// changes, so waits still queued for this routine no longer match.
void Scheduler::freeRoutine(std::uint32_t slot) {
    RoutineSlot& s = routines_[slot];
    if (!s.coro) return;
    Coro coro = s.coro;
    Component* owner = s.owner;
    const RoutineHandle handle{slot, s.generation};
    s.coro = {};
    s.owner = nullptr;
    s.condition = nullptr;
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.nextFree = freeRoutine_;
    freeRoutine_ = slot;
    --liveRoutines_;
    if (owner) {
        auto& list = owner->routines_;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const RoutineHandle& h) {
                                      return h.slot == handle.slot &&
                                             h.generation == handle.generation;
                                  }),
                   list.end());
    }
    // Destroyed last, since destructors of the routine's locals may call back into the scheduler
    // and must find the slot already released.
    coro.destroy();
}

// Stale and invalid handles are ignored. A running routine, such as one that stops itself, is only
// marked, and resume frees it.
void Scheduler::stop(RoutineHandle handle) {
    if (!handle.valid() || handle.slot >= routines_.size()) return;
    RoutineSlot& s = routines_[handle.slot];
    if (s.generation != handle.generation || !s.coro) return;
    if (s.running) s.stopRequested = true;
    else freeRoutine(handle.slot);
}

void Scheduler::stopAll(Component& owner) {
    // Detach the owner first, so that freeing each routine does not search its list.
    std::vector<RoutineHandle> list;
    list.swap(owner.routines_);
    for (const RoutineHandle h : list) {
        if (h.slot >= routines_.size()) continue;
        RoutineSlot& s = routines_[h.slot];
        if (s.generation != h.generation || !s.coro) continue;
        s.owner = nullptr;
        if (s.running) s.stopRequested = true;
        else freeRoutine(h.slot);
    }
}

void Scheduler::cancelAll(Component& owner) {
    std::vector<InvokeHandle> list;
    list.swap(owner.invokes_);
    for (const InvokeHandle h : list) {
        if (h.slot >= invokes_.size()) continue;
        InvokeSlot& s = invokes_[h.slot];
        if (s.generation != h.generation || !s.owner) continue;
        // With the owner cleared, freeInvoke skips the search of its list. A call that is firing
        // now is freed by fireInvoke when it returns.
        s.owner = nullptr;
        if (s.firing) s.cancelled = true;
        else freeInvoke(h.slot);
    }
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    if (!handle.valid() || handle.slot >= routines_.size()) return false;
    const RoutineSlot& s = routines_[handle.slot];
    // False as soon as a stop is requested, even while the body still runs towards its next wait.
    return s.generation == handle.generation && s.coro && !s.stopRequested;
}

void Scheduler::suspendFor(std::uint32_t slot, double seconds, bool realtime) {
    if (std::isnan(seconds)) {
        log::warn("routine wait of NaN seconds treated as 0");
        seconds = 0;
    }
    seconds = std::max(0.0, seconds);
    // Realtime waits are measured on the unscaled clock and have their own heap, because due times
    // from two clocks cannot be compared.
    const double now = realtime ? clock_.unscaledTime() : clock_.time();
    Timer t{now + seconds, seq_++, clock_.frameCount(), slot, routines_[slot].generation, false};
    (realtime ? realtime_ : scaled_).push(t);
}

void Scheduler::suspendNextFrame(std::uint32_t slot) {
    nextFrame_.push_back({clock_.frameCount(), slot, routines_[slot].generation});
}

// The condition is kept in the slot, and the list holds only its reference. It is first tested in
// a later frame, even if it is true already.
void Scheduler::suspendUntil(std::uint32_t slot, std::function<bool()> condition) {
    routines_[slot].condition = std::move(condition);
    conditions_.push_back({clock_.frameCount(), slot, routines_[slot].generation});
}

// A negative period means a single call; zero repeats every frame and NaN is taken as zero.
InvokeHandle Scheduler::invoke(Component& owner, std::function<void()> call, double delay,
                               double period) {
    if (std::isnan(delay)) delay = 0;
    std::uint32_t slot = freeInvoke_;
    if (slot != 0) {
        freeInvoke_ = invokes_[slot].nextFree;
    } else {
        slot = static_cast<std::uint32_t>(invokes_.size());
        invokes_.emplace_back();
    }
    InvokeSlot& s = invokes_[slot];
    s.call = std::move(call);
    s.owner = &owner;
    s.period = std::isnan(period) ? 0.0 : period;
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.firing = false;
    s.cancelled = false;
    ++liveInvokes_;
    const InvokeHandle handle{slot, s.generation};
    owner.invokes_.push_back(handle);
    // A negative delay counts as zero, but even then the call waits for a later frame.
    scaled_.push({clock_.time() + std::max(0.0, delay), seq_++, clock_.frameCount(), slot,
                  s.generation, true});
    return handle;
}

void Scheduler::freeInvoke(std::uint32_t slot) {
    InvokeSlot& s = invokes_[slot];
    Component* owner = s.owner;
    const InvokeHandle handle{slot, s.generation};
    s.call = nullptr;
    s.owner = nullptr;
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.nextFree = freeInvoke_;
    freeInvoke_ = slot;
    --liveInvokes_;
    if (owner) {
        auto& list = owner->invokes_;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const InvokeHandle& h) {
                                      return h.slot == handle.slot &&
                                             h.generation == handle.generation;
                                  }),
                   list.end());
    }
}

void Scheduler::cancel(InvokeHandle handle) {
    if (!handle.valid() || handle.slot >= invokes_.size()) return;
    InvokeSlot& s = invokes_[handle.slot];
    if (s.generation != handle.generation || !s.owner) return;
    if (s.firing) s.cancelled = true;
    else freeInvoke(handle.slot);
}

bool Scheduler::isScheduled(InvokeHandle handle) const {
    if (!handle.valid() || handle.slot >= invokes_.size()) return false;
    const InvokeSlot& s = invokes_[handle.slot];
    return s.generation == handle.generation && s.owner && !s.cancelled;
}

void Scheduler::fireInvoke(std::uint32_t slot) {
    // An inactive owner skips the call without ending a repeating one, which tries again at its
    // next due time; a single call is used up.
    InvokeSlot& s = invokes_[slot];
    const bool repeating = s.period >= 0;
    if (ownerActive(s.owner)) {
        s.firing = true;
        // Running the copy also keeps the callable alive if the call grows the vector.
        auto call = s.call; // the call may schedule more invokes and grow the vector
        call();
        invokes_[slot].firing = false;
    }
    // Looked up again because the call may have moved the slots. The slot itself is still this
    // one: cancelling during the call only marks it.
    InvokeSlot& after = invokes_[slot];
    if (after.cancelled || !repeating) {
        freeInvoke(slot);
        return;
    }
}

void Scheduler::drain(Heap& heap, double now) {
    std::vector<Timer> notYet;
    const std::int64_t frame = clock_.frameCount();
    while (!heap.empty() && heap.top().due <= now) {
        const Timer t = heap.top();
        heap.pop();
        // Set aside rather than pushed back at once, since it would return to the top and the loop
        // would never end.
        if (t.frame >= frame) {
            notYet.push_back(t);
            continue;
        }
        if (t.isInvoke) {
            // The entry outlived its call, which was cancelled or whose slot has been reused.
            if (t.slot >= invokes_.size() || invokes_[t.slot].generation != t.generation ||
                !invokes_[t.slot].owner)
                continue;
            fireInvoke(t.slot);
            InvokeSlot& s = invokes_[t.slot];
            if (s.generation == t.generation && s.owner) {
                // Still scheduled: a repeating call. Next time is counted from this one so
                // that the rhythm does not drift with frame times.
                const double next = s.period > 0 ? t.due + s.period : now;
                heap.push({next, seq_++, frame, t.slot, t.generation, true});
            }
        } else {
            if (t.slot >= routines_.size() || routines_[t.slot].generation != t.generation ||
                !routines_[t.slot].coro)
                continue;
            resume(t.slot);
        }
    }
    for (const Timer& t : notYet) heap.push(t);
}

// Resumes in a fixed order: game-time timers, realtime timers, next-frame waits, then conditions.
void Scheduler::runDue() {
    drain(scaled_, clock_.time());
    drain(realtime_, clock_.unscaledTime());

    const std::int64_t frame = clock_.frameCount();
    if (!nextFrame_.empty()) {
        std::vector<FrameWait> waits;
        // The list is taken out first, because resumed routines add new waits to the member while
        // this loop runs.
        waits.swap(nextFrame_);
        for (const FrameWait& w : waits) {
            if (routines_[w.slot].generation != w.generation || !routines_[w.slot].coro) continue;
            if (w.frame >= frame) {
                nextFrame_.push_back(w);
                continue;
            }
            resume(w.slot);
        }
    }
    if (!conditions_.empty()) {
        std::vector<FrameWait> waits;
        waits.swap(conditions_);
        for (const FrameWait& w : waits) {
            RoutineSlot& s = routines_[w.slot];
            if (s.generation != w.generation || !s.coro) continue;
            // The frame is checked first, so a condition is not called in the frame that filed it.
            // A false one is queued again and tested once per runDue.
            if (w.frame >= frame || !s.condition || !s.condition()) {
                conditions_.push_back(w);
                continue;
            }
            // Cleared before resuming, because the routine may wait on a new condition straight
            // away and clearing afterwards would erase it.
            routines_[w.slot].condition = nullptr;
            resume(w.slot);
        }
    }
}

} // namespace engine
