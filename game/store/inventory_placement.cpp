#include "game/store/inventory_placement.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/advanced_game_manager.h"
#include "game/store/build_hands.h"
#include "game/store/inventory_manager.h"
#include "game/store/inventory_screen.h"
#include "game/store/object_placing.h"
#include "game/store/standing_fitting.h"
#include "game/store/storage_count.h"

namespace Vellmora {

namespace {

constexpr float kReach = 6.0f;
constexpr float kTurnPerClick = 10.0f;
constexpr float kScrollTurn = 100.0f;
constexpr float kHammerRest = 1.5f;

bool keyboardScheme() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return !gm || gm->controllerType == ControllerType::PC;
}

void setMode(Mode mode) {
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get()) gm->CurrentMode = mode;
}

void setActive(const engine::Ref<engine::GameObject>& g, bool active) {
    if (engine::GameObject* o = g.get()) o->setActive(active);
}

/// Part of the hologram itself: its own volume, or any part of it that has a collider.
bool isPartOf(const engine::GameObject& part, const engine::GameObject& hologram) {
    for (const engine::Transform* t = &part.transform(); t; t = t->parent())
        if (&t->gameObject() == &hologram) return true;
    return false;
}

engine::Vec2 aimPoint(const InventoryManager& inventory) {
    engine::Vec2 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                        static_cast<float>(engine::Screen::height()) * 0.5f};
    if (const InventoryScreen* screen = InventoryScreen::Get())
        if (const std::optional<engine::Vec2> c = screen->CrosshairCentre()) centre = *c;
    // Screen y runs up: "below the crosshair" is a smaller y.
    return {centre.x, centre.y - inventory.HologramOffset};
}

void turn(engine::GameObject& hologram, const ObjectPlacing* placing, float degrees) {
    const engine::Vec3 axis = placing ? placing->TurnAxis() : engine::Vec3::up();
    hologram.transform().rotate(axis, degrees, engine::Space::Self);
}

} // namespace

void InventoryPlacement::Aim(InventoryManager& inventory) {
    engine::GameObject* hologram = inventory.CreatedObject.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!hologram || !camera) return;
    ObjectPlacing* placing = inventory.currentPlacingScript.get();
    const engine::Ray ray = camera->screenPointToRay(aimPoint(inventory));
    // The nearest surface the ray meets decides: the interior volume and the hologram's
    // own colliders are looked through.
    const engine::RaycastHit* spot = nullptr;
    const auto hits = engine::Physics::raycastAll(ray, kReach, inventory.layermask);
    for (const engine::RaycastHit& hit : hits) {
        if (hit.gameObject().compareTag("Shop")) continue;
        if (isPartOf(hit.gameObject(), *hologram)) continue;
        spot = &hit;
        break;
    }
    if (!spot) {
        hologram->setActive(false);
        return;
    }
    hologram->transform().setPosition(spot->point);
    hologram->setActive(true);
    if (!keyboardScheme()) return;
    const float scroll = engine::Input::getAxis("Mouse ScrollWheel");
    if (scroll != 0) turn(*hologram, placing, scroll * kScrollTurn);
    if (engine::Input::getMouseButtonDown(0) && placing && placing->CanLocate) Confirm(inventory);
}

void InventoryPlacement::Rotate(InventoryManager& inventory) {
    if (engine::GameObject* hologram = inventory.CreatedObject.get())
        turn(*hologram, inventory.currentPlacingScript.get(), kTurnPerClick);
}

void InventoryPlacement::Confirm(InventoryManager& inventory) {
    engine::GameObject* hologram = inventory.CreatedObject.get();
    ObjectPlacing* placing = inventory.currentPlacingScript.get();
    // Confirming while red does nothing, and neither does confirming a hologram that is
    // hidden because the crosshair finds no place for it.
    if (!hologram || !placing || !placing->CanLocate || !hologram->activeInHierarchy()) return;
    EquipmentScript* equipment = inventory.currentEquipment.get();
    const PhysicalEquipmentDetails* item = equipment ? equipment->EquipmentDetail.get() : nullptr;
    // Only what is still in storage can be put down.
    if (!item || StoredCount(item->Name) <= 0) {
        Cancel(inventory);
        return;
    }
    setMode(Mode::Free);
    StandFitting(*hologram, inventory.shop ? &inventory.shop->transform() : nullptr, false);
    setActive(inventory.Panel_LocatingInfo, false);
    if (BuildHands* hands = BuildHands::Get()) {
        hands->AnimateHand(InteractionType::None);
        hands->SwitchHandAfter(Hand_Type::Free, kHammerRest);
    }
    // Out of storage and into the layout in one save.
    equipment->DecreaseItFromInventory();
    inventory.SavetoSystem(*hologram, *equipment);
    inventory.CurrentEquipmentList.emplace_back(hologram);
    inventory.CreatedObject = nullptr;
    inventory.currentPlacingScript = nullptr;
}

void InventoryPlacement::Cancel(InventoryManager& inventory) {
    // Harmless when nothing is being placed: the work mode of whatever else goes on
    // (a carried box, a panel) stays.
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    const bool placing =
        inventory.CreatedObject || (gm && gm->CurrentMode == Mode::InInventoryLocating);
    if (!placing) return;
    setMode(Mode::Free);
    Drop(inventory);
}

void InventoryPlacement::Drop(InventoryManager& inventory) {
    if (engine::GameObject* hologram = inventory.CreatedObject.get()) engine::destroy(*hologram);
    setActive(inventory.Panel_LocatingInfo, false);
    inventory.CreatedObject = nullptr;
    inventory.currentPlacingScript = nullptr;
}

} // namespace Vellmora
