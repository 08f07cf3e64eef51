#pragma once
// Drives components through their phases: per-frame lists of the components that
// override a phase, pending first runs, and deferred destruction.
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Lifecycle {
public:
    /// Awake (once) and, when enabled, enable a component whose object is active.
    void awaken(Component& c);
    void goLive(Component& c);
    void goDead(Component& c);

    /// Runs onStart for components that are live and have not started.
    void flushStarts();
    void runUpdates();
    void runLateUpdates();
    void runOverlay();

    void requestDestroy(GameObject& object, double due);
    void requestDestroy(Component& component, double due);
    /// Destroys everything due by `now`; also what those destructions request.
    void processDestroys(double now);
    /// Tears an object tree down right away (scene unload).
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);

    std::size_t updateCount() const { return update_.size() - updateHoles_; }

    /// Once switched on, notes every object whose live trigger-report components went
    /// from none to some or back (physics keeps quiet trigger pairs aside).
    void recordTriggerListenerChanges() { recordListeners_ = true; }
    /// The objects noted since the last call (some may be gone by now).
    std::vector<Ref<GameObject>> takeTriggerListenerChanges();

private:
    struct Pending {
        Handle target;
        double due;
        bool isObject;
    };
    void add(std::vector<Component*>& list, int& slot, Component& c);
    void remove(std::vector<Component*>& list, int& slot, std::size_t& holes);
    void compact(std::vector<Component*>& list, std::size_t& holes, int Component::*slot);
    void teardownComponents(GameObject& object);
    void countTriggerListener(Component& c, int delta);

    std::vector<Component*> update_, late_, overlay_;
    std::size_t updateHoles_ = 0, lateHoles_ = 0, overlayHoles_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Pending> pendingDestroy_;
    bool recordListeners_ = false;
    std::vector<Ref<GameObject>> listenerChanges_;
};

} // namespace engine
