/*
 * Each frame this works out the arrow's target afresh and hands it to TargetPointer; no progress
 * is stored here.
 */
#include "game/ui/objective_guide.h"

#include "engine/core/engine.h"
#include "game/core/play_suspension.h"
#include "game/core/saved_keys.h"
#include "game/ui/map_and_pointer.h"
#include "game/world/shop_script.h"

namespace Vellmora {

engine::GameObject* ObjectiveGuide::CurrentTarget() const {
    // Tested first, so that suspension overrides both targets. Without a PlaySuspension play
    // counts as running.
    if (const PlaySuspension* s = PlaySuspension::Instance.get(); s && s->IsSuspended())
        return nullptr;
    const ShopScript* s = shop.get();
    if (s && !s->isRented) return rentTarget.get();
    if (s && engine::Prefs::getInt(Keys::MeetBeforeSeller, 0) == 0) return sellerTarget.get();
    return nullptr;
}

void ObjectiveGuide::onUpdate() {
    TargetPointer* pointer = TargetPointer::Instance.get();
    if (!pointer) return;
    engine::GameObject* target = CurrentTarget();
    // A null target is passed on too, which clears the arrow.
    if (pointer->PointedTarget.get() != target) pointer->PointedTarget = target;
}

} // namespace Vellmora
