/*
 * Hands each method's name to Unbuilt::Reached and touches no box state itself. If that call
 * returns, OccupiedSlots yields 0 and both routines finish at their co_return, having awaited
 * nothing.
 */
#include "game/store/order_box.h"
#include "game/core/unbuilt.h"

namespace Vellmora {

void OrderBox::onStart() {
    Unbuilt::Reached("OrderBox::onStart");
} // unbuilt
void OrderBox::Interact() {
    Unbuilt::Reached("OrderBox::Interact");
} // unbuilt
engine::Routine OrderBox::CheckTheSlots(float) {
    Unbuilt::Reached("OrderBox::CheckTheSlots");
    co_return;
} // unbuilt
engine::Routine OrderBox::SavetoSystemNewLocation() {
    Unbuilt::Reached("OrderBox::SavetoSystemNewLocation");
    co_return;
} // unbuilt
int OrderBox::OccupiedSlots() const {
    Unbuilt::Reached("OrderBox::OccupiedSlots");
    return {};
} // unbuilt
void OrderBox::Release(bool) {
    Unbuilt::Reached("OrderBox::Release");
} // unbuilt

} // namespace Vellmora
