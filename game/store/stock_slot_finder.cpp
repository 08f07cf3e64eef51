// The slot finder: which shelf slots are within reach of a carried order box.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/store/stock.h"

namespace Vellmora {

// The last finder to awake becomes the shared instance.
void TriggerScript::onAwake() {
    Instance = this;
}

void TriggerScript::onDestroy() {
    // A finder that has already been replaced must not clear its successor's registration.
    if (Instance.get() == this) Instance = nullptr;
}

// An object waiting to be destroyed can still be referenced, so testing for an empty reference
// alone would keep its slot.
void TriggerScript::dropDestroyed() {
    std::erase_if(placablePoints, [](const engine::Ref<PlacablePoint>& p) {
        return !p || p->gameObject().isBeingDestroyed();
    });
}

void TriggerScript::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (!g.compareTag("Point")) return;
    dropDestroyed();
    PlacablePoint* slot = g.getComponent<PlacablePoint>();
    if (!slot) return;
    // A slot is listed once even if its entry is reported again, so a single exit removes it.
    if (std::find(placablePoints.begin(), placablePoints.end(), slot) == placablePoints.end())
        placablePoints.emplace_back(slot);
}

void TriggerScript::onTriggerExit(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (!g.compareTag("Point")) return;
    dropDestroyed();
    const PlacablePoint* slot = g.getComponent<PlacablePoint>();
    // Empty references are already gone, so a null slot matches nothing here.
    std::erase_if(placablePoints,
                  [slot](const engine::Ref<PlacablePoint>& p) { return p.get() == slot; });
}

} // namespace Vellmora
