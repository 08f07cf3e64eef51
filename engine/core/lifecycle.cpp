/*
 * Moves components between dormant, live and destroyed, running their callbacks on the way.
 * awaken() leads to goLive(), which enters a component into the per-phase lists and queues its
 * first run; flushStarts() must handle that before the run methods will call the component.
 * Leaving a list only nulls the entry, so indices stored in components hold until compact() closes
 * the gaps. requestDestroy() queues destruction for processDestroys(), while destroyNow() acts at
 * once.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

void Lifecycle::awaken(Component& c) {
    if (c.destroying_) return;
    GameObject& go = c.gameObject();
    if (!go.activeInHierarchy()) return;
    if (!c.awake_) {
        // Set before the callback, so a nested awaken() cannot run onAwake twice.
        c.awake_ = true;
        c.onAwake();
    }
    // Checked again because onAwake may have disabled the component or deactivated its object.
    if (c.enabled_ && !c.live_ && go.activeInHierarchy() && !c.destroying_) goLive(c);
}

void Lifecycle::goLive(Component& c) {
    c.live_ = true;
    if (c.phases_ & Component::kUpdate) add(update_, c.updateSlot_, c);
    if (c.phases_ & Component::kLateUpdate) add(late_, c.lateSlot_, c);
    if (c.phases_ & Component::kOverlay) add(overlay_, c.overlaySlot_, c);
    if (c.phases_ & Component::kTrigger) countTriggerListener(c, 1);
    // Queued again each time it goes live before its first run; flushStarts() tolerates the
    // duplicates.
    if (!c.started_) pendingStart_.emplace_back(&c);
    c.onEnable();
}

void Lifecycle::goDead(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // Does nothing for a phase the component never joined, as its slot is negative.
    remove(update_, c.updateSlot_, updateHoles_);
    remove(late_, c.lateSlot_, lateHoles_);
    remove(overlay_, c.overlaySlot_, overlayHoles_);
    if (c.phases_ & Component::kTrigger) countTriggerListener(c, -1);
    c.onDisable();
}

void Lifecycle::countTriggerListener(Component& c, int delta) {
    GameObject& go = c.gameObject();
    const bool before = go.triggerListeners_ > 0;
    go.triggerListeners_ += delta;
    // Notes only crossings of zero: 0 to 1 and 1 to 0 are recorded, 1 to 2 is not. An object that
    // crosses twice is listed twice.
    if (recordListeners_ && before != (go.triggerListeners_ > 0)) listenerChanges_.emplace_back(go);
}

std::vector<Ref<GameObject>> Lifecycle::takeTriggerListenerChanges() {
    std::vector<Ref<GameObject>> out;
    out.swap(listenerChanges_);
    return out;
}

void Lifecycle::add(std::vector<Component*>& list, int& slot, Component& c) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(&c);
}

void Lifecycle::remove(std::vector<Component*>& list, int& slot, std::size_t& holes) {
    if (slot < 0) return;
    // Nulled, not erased: erasing would shift entries under a running loop and falsify the slots
    // of later components.
    list[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes;
}

void Lifecycle::compact(std::vector<Component*>& list, std::size_t& holes, int Component::*slot) {
    // While any run method is looping, moving entries could make it skip or repeat components, so
    // the holes wait.
    if (holes == 0 || iterating_ > 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        Component* c = list[r];
        if (!c) continue;
        // Keeps each slot equal to its entry's index: [A, null, B] becomes [A, B] and B's slot
        // goes from 2 to 1.
        c->*slot = static_cast<int>(w);
        list[w++] = c;
    }
    list.resize(w);
    holes = 0;
}

void Lifecycle::flushStarts() {
    // Index loop: a first run may create objects whose first run also belongs here.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // A component that went dead before its first run is dropped here; goLive() queues it
        // again later.
        if (!c || c->started_ || !c->live_ || c->destroying_) continue;
        c->started_ = true;
        c->onStart();
    }
    pendingStart_.clear();
}

void Lifecycle::runUpdates() {
    ++iterating_;
    // Fixed before the loop, so components added during this pass wait for the next one. Entries
    // removed meanwhile read null.
    const std::size_t n = update_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = update_[i];
        if (c && c->started_) c->onUpdate();
    }
    --iterating_;
    compact(update_, updateHoles_, &Component::updateSlot_);
}

void Lifecycle::runLateUpdates() {
    ++iterating_;
    const std::size_t n = late_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = late_[i];
        if (c && c->started_) c->onLateUpdate();
    }
    --iterating_;
    compact(late_, lateHoles_, &Component::lateSlot_);
}

void Lifecycle::runOverlay() {
    ++iterating_;
    const std::size_t n = overlay_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = overlay_[i];
        if (c && c->started_) c->onOverlay();
    }
    --iterating_;
    compact(overlay_, overlayHoles_, &Component::overlaySlot_);
}

void Lifecycle::requestDestroy(GameObject& object, double due) {
    pendingDestroy_.push_back({object.handle(), due, true});
}

void Lifecycle::requestDestroy(Component& component, double due) {
    pendingDestroy_.push_back({component.handle(), due, false});
}

void Lifecycle::processDestroys(double now) {
    // Index loop: onDestroy may ask for more destruction, done in the same pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // Copied, because a callback may queue more requests and reallocate the vector.
        const Pending p = pendingDestroy_[i];
        if (p.due > now) continue;
        // Marks the entry as handled for the erase below; requests not yet due keep their handle
        // and stay queued.
        pendingDestroy_[i].target = {};
        // Reads null if the target is already gone, for example destroyed along with its parent,
        // so repeated requests do no harm.
        if (Object* o = ObjectTable::get(p.target)) {
            if (p.isObject) destroyNow(*static_cast<GameObject*>(o));
            else destroyNow(*static_cast<Component*>(o));
        }
    }
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [](const Pending& p) { return !p.target.valid(); }),
                          pendingDestroy_.end());
}

void Lifecycle::teardownComponents(GameObject& object) {
    for (auto& up : object.components_) {
        Component& c = *up;
        c.stopAllRoutines();
        c.cancelAllInvokes();
        if (c.live_) goDead(c);
        c.destroying_ = true;
    }
    // A second pass, so every component of the object has been disabled before the first onDestroy
    // runs.
    for (auto& up : object.components_) {
        Component& c = *up;
        if (c.awake_) c.onDestroy();
        // Repeated because onDisable or onDestroy may have started new routines or invokes.
        c.stopAllRoutines();
        c.cancelAllInvokes();
    }
}

void Lifecycle::destroyNow(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    const auto children = object.transform_.children();
    // Children go first, so their onDestroy runs while the parent's components still exist.
    for (Transform* child : children) destroyNow(child->gameObject());
    teardownComponents(object);
    object.activeInHierarchy_ = false;
    object.transform_.detachFromParent();
    if (Scene* s = object.scene_) {
        for (auto& up : object.components_) s->unregisterComponent(*up);
        auto owned = s->release(object); // deleted here
    }
}

void Lifecycle::destroyNow(Component& c) {
    if (c.destroying_) return;
    GameObject& go = c.gameObject();
    c.stopAllRoutines();
    c.cancelAllInvokes();
    if (c.live_) goDead(c);
    c.destroying_ = true;
    if (c.awake_) c.onDestroy();
    c.stopAllRoutines();
    c.cancelAllInvokes();
    if (go.scene_) go.scene_->unregisterComponent(c);
    auto& list = go.components_;
    // Searched only now, since the callbacks above may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Moved out before the erase, so the destructor runs when the list no longer holds the
        // component. The reference c is dead after this block.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

} // namespace engine
