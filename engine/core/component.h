#pragma once
// Behaviour attached to a game object.
//
// Lifecycle, in order: onAwake (created; for a loading scene, after every component
// of the scene exists), onEnable, onStart (just before the first per-frame update),
// onUpdate, onLateUpdate, onDisable, onDestroy. Physics adds trigger and controller
// callbacks. A phase a component does not override is never called and costs nothing
// per frame. Overrides must be public so that the engine can see them.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct ControllerHit;

class Component : public Object {
public:
    enum Phase : std::uint32_t {
        kUpdate = 1u << 0,
        kLateUpdate = 1u << 1,
        kOverlay = 1u << 2,
        kTrigger = 1u << 3,
        kControllerHit = 1u << 4,
    };

    Component() = default;
    /// A copy keeps the settings (enabled flag and the derived class's fields) but is
    /// attached to nothing and has not run.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Timed routines, owned by this component.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRunning(RoutineHandle handle) const;

    /// Calls `method` once after `delay` seconds of game time.
    template <class T> InvokeHandle invoke(void (T::*method)(), float delay);
    /// Calls `method` every `period` seconds, first after `delay`.
    template <class T> InvokeHandle invokeRepeating(void (T::*method)(), float delay, float period);
    void cancelInvoke(InvokeHandle handle);
    void cancelAllInvokes();
    bool isInvoking(InvokeHandle handle) const;

    // Engine callbacks.
    virtual void onAwake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onOverlay() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onControllerHit(const ControllerHit& /*hit*/) {}

    std::uint32_t phases() const { return phases_; }
    bool hasStarted() const { return started_; }
    bool hasAwoken() const { return awake_; }

    using CloneFn = Component* (*)(const Component&);

private:
    friend class GameObject;
    friend GameObject& instantiate(const GameObject&, Transform*);
    friend class Lifecycle;
    friend class Scene;
    friend class Scheduler;
    InvokeHandle scheduleInvoke(std::function<void()> call, double delay, double period);

    GameObject* gameObject_ = nullptr;
    std::uint32_t phases_ = 0;
    CloneFn cloner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false; ///< onEnable ran and onDisable has not
    bool started_ = false;
    bool destroying_ = false;
    int updateSlot_ = -1;
    int lateSlot_ = -1;
    int overlaySlot_ = -1;
    std::size_t sceneSlot_ = static_cast<std::size_t>(-1);
    std::vector<RoutineHandle> routines_;
    std::vector<InvokeHandle> invokes_;
};

namespace detail {
template <class T> constexpr std::uint32_t phaseMask() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>)
        m |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>)
        m |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onOverlay), void (Component::*)()>)
        m |= Component::kOverlay;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>)
        m |= Component::kTrigger;
    if constexpr (!std::is_same_v<decltype(&T::onControllerHit),
                                  void (Component::*)(const ControllerHit&)>)
        m |= Component::kControllerHit;
    return m;
}
template <class T> Component* cloneComponent(const Component& source) {
    return new T(static_cast<const T&>(source));
}
} // namespace detail

template <class T> InvokeHandle Component::invoke(void (T::*method)(), float delay) {
    T* self = static_cast<T*>(this);
    return scheduleInvoke([self, method] { (self->*method)(); }, delay, -1.0);
}

template <class T>
InvokeHandle Component::invokeRepeating(void (T::*method)(), float delay, float period) {
    T* self = static_cast<T*>(this);
    return scheduleInvoke([self, method] { (self->*method)(); }, delay, period);
}

} // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const {
    return gameObject_->getComponentInParent<T>();
}
} // namespace engine
