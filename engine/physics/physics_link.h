#pragma once
// The backend state a physics component holds. A copy is empty: copying a component
// (templates) makes a new component, which registers itself when it goes live.
namespace engine::physics_detail {

class World;
struct ColliderProxy;
struct BodyProxy;
/// The backend's door into the components' private state.
struct Access;

template <class Proxy> struct BackendLink {
    World* world = nullptr;
    Proxy* proxy = nullptr;

    BackendLink() = default;
    BackendLink(const BackendLink&) {}
    /// Assigning copies nothing either; use reset() or set the fields.
    BackendLink& operator=(const BackendLink&) { return *this; }
    explicit operator bool() const { return proxy != nullptr; }
    void reset() {
        world = nullptr;
        proxy = nullptr;
    }
};

} // namespace engine::physics_detail
