#pragma once
// Events wired between objects (a button's click, a clock's sunrise).
//
// A listener bound to a component is held by a weak reference: it is skipped once
// the component is gone, and it follows template copies like any Ref.
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <class... Args> class Event {
public:
    /// Calls `method` on `target` while the target exists.
    template <class T> void addListener(T& target, void (T::*method)(Args...)) {
        listeners_.push_back(
            {Ref<Object>(static_cast<Object*>(&target)), [method](Object& o, Args... a) {
                 (static_cast<T&>(o).*method)(a...);
             },
             nullptr});
    }
    /// Calls `method` on `target` with `argument` after the event's own arguments, as
    /// a scene wires a button to a handler with a fixed value (a keypad key's digit).
    template <class T, class A>
    void addListener(T& target, void (T::*method)(Args..., A), std::type_identity_t<A> argument) {
        listeners_.push_back({Ref<Object>(static_cast<Object*>(&target)),
                              [method, argument](Object& o, Args... a) {
                                  (static_cast<T&>(o).*method)(a..., argument);
                              },
                              nullptr});
    }
    /// A free function or a lambda; it must not capture anything that can die first.
    void addListener(std::function<void(Args...)> fn) {
        listeners_.push_back({Ref<Object>(), nullptr, std::move(fn)});
    }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    void invoke(Args... args) const {
        // A copy: a listener may add or remove listeners.
        const auto copy = listeners_;
        for (const Listener& l : copy) {
            if (l.bound) {
                if (Object* o = l.target.get()) l.bound(*o, args...);
            } else if (l.free) {
                l.free(args...);
            }
        }
    }

private:
    struct Listener {
        Ref<Object> target;
        std::function<void(Object&, Args...)> bound;
        std::function<void(Args...)> free;
    };
    std::vector<Listener> listeners_;
};

} // namespace engine
