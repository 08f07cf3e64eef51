#pragma once
// Index of a navigation component's record inside the navigation backend.
//
// Components are copied when templates are instantiated; the copy is a new,
// unregistered component, so copying a slot yields an empty one.
namespace engine::navdetail {

struct BackendSlot {
    int index = -1;

    BackendSlot() = default;
    BackendSlot(const BackendSlot&) {}
    BackendSlot& operator=(const BackendSlot&) { return *this; }
    bool valid() const { return index >= 0; }
};

} // namespace engine::navdetail
