#include "game/store/order_box.h"

namespace Vellmora {

void OrderBox::onStart() {} // unbuilt
void OrderBox::Interact() {} // unbuilt
engine::Routine OrderBox::CheckTheSlots(float) { co_return; } // unbuilt
engine::Routine OrderBox::SavetoSystemNewLocation() { co_return; } // unbuilt
int OrderBox::OccupiedSlots() const { return {}; } // unbuilt
void OrderBox::Release(bool) {} // unbuilt

} // namespace Vellmora
