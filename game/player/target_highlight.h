#pragma once
// Makes what the crosshair is on glow a little, so that the player sees which thing
// the prompt is about: the board of a shop to rent, a door, a shelf. The glow goes as
// soon as the crosshair leaves it, while a box is carried (the box is the target then)
// and while a panel covers play.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"

namespace Vellmora {

class ItemScript;

class TargetHighlight : public engine::Component {
public:
    /// Added to the lit colour of the target (linear RGB): a warm lift that shows on a
    /// dark door by day and does not wash out a pale sign.
    engine::Color glow{0.07f, 0.06f, 0.04f, 0};

    void onLateUpdate() override;
    void onDisable() override;

    /// The renderers that show `item`: those beneath it drawn mostly inside its own
    /// colliders (a shop's rent box, not the building or the door frame beside it),
    /// and not part of another interactable beneath it (a product on a shelf).
    static std::vector<engine::MeshRenderer*> RenderersOf(const ItemScript& item);

private:
    void clear();
    engine::Ref<ItemScript> lit_;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
};

} // namespace Vellmora
