/*
 * Passes a component's timed work to the current engine's scheduler, with the component as its
 * owner, and turns changes of the enabled flag into lifecycle calls. The two handle lists show
 * whether the scheduler may still hold work for it. When they are empty, destruction and the
 * stop-all calls never reach the engine.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// phases_ and cloner_ depend only on the concrete type, so they carry over; routine and invoke
// handles stay behind with the source that owns them.
Component::Component(const Component& other)
    : Object(other), phases_(other.phases_), cloner_(other.cloner_), enabled_(other.enabled_) {}

Component::~Component() {
    if (routines_.empty() && invokes_.empty()) return;
    // current() would end the program when no engine is left, so a component that outlives the
    // engine skips this step instead.
    if (Engine* e = Engine::currentOrNull()) {
        e->scheduler().stopAll(*this);
        e->scheduler().cancelAll(*this);
    }
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || destroying_) return;
    GameObject& go = *gameObject_;
    // Only the flag changes here; when the object becomes active later, refreshHierarchyState
    // hands its components to awaken.
    if (!go.activeInHierarchy() || go.isTemplate() || (go.scene() && go.scene()->loading())) return;
    Lifecycle& lc = Engine::current().lifecycle();
    if (enabled) lc.awaken(*this);
    else if (live_) lc.goDead(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return Engine::current().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { Engine::current().scheduler().stop(handle); }

void Component::stopAllRoutines() {
    if (routines_.empty()) return;
    Engine::current().scheduler().stopAll(*this);
}

bool Component::isRunning(RoutineHandle handle) const {
    return Engine::current().scheduler().isRunning(handle);
}

InvokeHandle Component::scheduleInvoke(std::function<void()> call, double delay, double period) {
    return Engine::current().scheduler().invoke(*this, std::move(call), delay, period);
}

void Component::cancelInvoke(InvokeHandle handle) { Engine::current().scheduler().cancel(handle); }

void Component::cancelAllInvokes() {
    if (invokes_.empty()) return;
    Engine::current().scheduler().cancelAll(*this);
}

bool Component::isInvoking(InvokeHandle handle) const {
    return Engine::current().scheduler().isScheduled(handle);
}

} // namespace engine
