#pragma once
// Weak references between scene objects.
//
// A Ref<T> holds a salted handle, never a pointer: it reads as empty as soon as its
// target is destroyed. Copying a Ref while a template copy is being made points it
// at the copy of its target when the target is inside the copied tree.
#include <type_traits>

#include "engine/core/handle.h"

namespace engine {

namespace detail {
/// Set while a template copy is made; maps handles of the source tree to the copy's.
class CloneRemap {
public:
    virtual ~CloneRemap() = default;
    virtual Handle map(Handle source) const = 0;
};
extern const CloneRemap* g_cloneRemap;
inline Handle remapOnCopy(Handle h) { return g_cloneRemap ? g_cloneRemap->map(h) : h; }
} // namespace detail

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
    Ref(T& object) : handle_(static_cast<const Object&>(object).handle()) {}
    Ref(const Ref& other) : handle_(detail::remapOnCopy(other.handle_)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : handle_(detail::remapOnCopy(other.handle())) {}
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(std::nullptr_t) {
        handle_ = {};
        return *this;
    }

    /// The target, or nullptr once it has been destroyed (or was never set).
    T* get() const { return static_cast<T*>(ObjectTable::get(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Downcast; empty when the target is not a U.
    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }

    template <class U> bool operator==(const Ref<U>& o) const { return handle_ == o.handle(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    Handle handle_;
};

} // namespace engine
