#pragma once
// Chooses what the objective arrow points at: the shop to rent while it is for rent,
// then the seller until the first talk with them; after that nothing. While play is
// suspended (a panel, the map, the pause menu, sleep) the arrow points at nothing, so
// that it never draws over a panel.
#include "engine/core/component.h"
#include "game/engine_types.h"

namespace Vellmora {

class ShopScript;

class ObjectiveGuide : public engine::Component {
public:
    engine::Ref<ShopScript> shop;
    /// Where the arrow points while the shop is for rent (its for-rent board).
    engine::Ref<engine::GameObject> rentTarget;
    /// Where it points once the shop is rented, until the seller has been met.
    engine::Ref<engine::GameObject> sellerTarget;

    void onUpdate() override;
    /// The target for the state of the game now (none when there is nothing to find).
    engine::GameObject* CurrentTarget() const;
};

} // namespace Vellmora
