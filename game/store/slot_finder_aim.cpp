#include "game/store/slot_finder_aim.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/core/advanced_game_manager.h"

namespace Vellmora {

namespace {

bool carryingABox() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm && gm->CurrentMode == Mode::HoldingForOrdering;
}

} // namespace

void SlotFinderAim::onStart() {
    setOn(false);
}

void SlotFinderAim::setOn(bool on) {
    if (engine::BoxCollider* v = Volume.get(); v && v->enabled() != on) v->setEnabled(on);
}

void SlotFinderAim::onLateUpdate() {
    const engine::GameObject* eye = Eye.get();
    if (!eye || !carryingABox()) {
        setOn(false);
        return;
    }
    const engine::Transform& view = eye->transform();
    const engine::Vec3 forward = view.forward();
    // Solid things only: the products on a shelf are triggers inside its volume, and the
    // aim must meet the shelf's front, not whatever stands nearest in it.
    const auto hit = engine::Physics::raycast(view.position(), forward, Reach, Layers,
                                              engine::QueryTriggers::Ignore);
    if (!hit) {
        setOn(false);
        return;
    }
    const float yaw = std::atan2(forward.x, forward.z) * 57.29578f;
    transform().setPositionAndRotation(hit->point, engine::Quat::euler(0, yaw, 0));
    setOn(true);
}

} // namespace Vellmora
