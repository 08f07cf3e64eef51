/*
 * Keeps the player's links to the rest of the game: the shared instance, the register at hand, the
 * fitting offered for grabbing and the components that let the player move. Trigger volumes set
 * and clear the current register, which the click handling then relies on. The touch buttons only
 * set a flag or start a grab, and the grab key and the touch button end in the same routine, which
 * makes its own checks. Freezing and releasing work by switching the controllers off and on.
 */
#include "game/player/hero_player_script.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "game/checkout/cash_register.h"
#include "game/core/hud_notices.h"
#include "game/player/camera_script.h"
#include "game/player/first_person_controller.h"
#include "game/player/fps_hand_rotator.h"
#include "game/sound/audio_manager.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/store/stock.h"
#include "game/world/item_script.h"

namespace Vellmora {

namespace {

/// The register a trigger volume belongs to, when it is a counter's volume.
CashRegister* counterOf(engine::Collider& other) {
    // The tag must be on the volume itself, while the register may sit on a parent.
    engine::GameObject& g = other.gameObject();
    if (!g.compareTag("Item")) return nullptr;
    return g.getComponentInParent<CashRegister>();
}

// An unset reference is skipped, so a player lacking one of these components can still be
// switched.
template <class T> void switchOn(const engine::Ref<T>& c, bool on) {
    if (T* m = c.get()) m->setEnabled(on);
}

} // namespace

// Published twice: Instance for code that knows this class, ItemUser for world items that see only
// that interface.
void HeroPlayerScript::onAwake() {
    Instance = this;
    Published<ItemUser>::Publish(*this);
}

void HeroPlayerScript::onDestroy() {
    // A newer player may already have taken Instance; it must not be cleared then.
    if (Instance == this) Instance = nullptr;
    Published<ItemUser>::Withdraw(*this);
}

// Another item's call leaves the current target alone.
void HeroPlayerScript::ForgetTarget(const ItemScript& item) {
    if (InteractableObject.get() == &item) InteractableObject = nullptr;
}

// Prefers the camera script's object, then the main camera. The result is null when there is
// neither, so callers must check it.
engine::GameObject* HeroPlayerScript::CarryAnchor() {
    if (CameraScript* cam = CameraScript::Instance.get()) return &cam->gameObject();
    if (engine::Camera* cam = engine::Camera::main()) return &cam->gameObject();
    return nullptr;
}

void HeroPlayerScript::FreeHands() {
    if (FPSHandRotator* hands = FPSHandRotator::Instance.get()) hands->Switch_Hand(Hand_Type::Free);
}

// Entering a second counter's volume replaces the first at once, without waiting for the exit.
void HeroPlayerScript::onTriggerEnter(engine::Collider& other) {
    if (!other.isTrigger()) return;
    if (CashRegister* reg = counterOf(other)) currentCashRegister = reg;
}

void HeroPlayerScript::onTriggerExit(engine::Collider& other) {
    if (!other.isTrigger()) return;
    // Only leaving the counter the player stands at clears it.
    if (CashRegister* reg = counterOf(other); reg && currentCashRegister == reg)
        currentCashRegister = nullptr;
}

// Only raises the flag; onUpdate() does the interacting, and only under mobile controls.
void HeroPlayerScript::PointerDown() {
    isButtonInteractHeld = true;
}
void HeroPlayerScript::PointerUp() {
    isButtonInteractHeld = false;
}

void HeroPlayerScript::GrabBack() {
    if (PhysicalEquipmentDetails* fitting = GrableObject.get())
        GrabTheItemBackToInventory(*fitting);
    if (HudNotices* hud = HudNotices::Get()) hud->Hide_GrabbingHint();
}

// Every refusal comes before the first change, so a refused grab leaves the fitting and the
// inventory as they were. After that the stock is credited, the records are removed and the object
// is destroyed last, because the earlier steps still read its details.
void HeroPlayerScript::GrabTheItemBackToInventory(PhysicalEquipmentDetails& itemDetail) {
    engine::GameObject& fitting = itemDetail.gameObject();
    // A register serving a customer stays, on every path to this (the grab key, the
    // touch grab button): its customer's products and payment would go with it.
    if (const CashRegister* reg = fitting.getComponent<CashRegister>();
        reg && !reg->CanBeTakenBack())
        return;
    // One product left on one slot is enough to refuse the whole grab.
    for (const PlacablePoint* slot : fitting.getComponentsInChildren<PlacablePoint>(true)) {
        if (slot->objectToGrab) {
            if (HudNotices* hud = HudNotices::Get())
                hud->Show_Warning_Not(
                    "There are still products on the Equipment. You can't grab it yet.", false);
            return;
        }
    }
    // Without the inventory there is nowhere to put it back: destroying it would lose it.
    InventoryManager* inventory = InventoryManager::Instance.get();
    if (!inventory) return;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->Play_Item_Grab();
    itemDetail.NotifyAllSellablesIfYouHaveAny();
    inventory->Recover(itemDetail.Name);
    auto& placed = inventory->CurrentEquipmentList;
    // Matches by object identity, so other placed fittings of the same name stay listed.
    placed.erase(std::remove_if(
                     placed.begin(), placed.end(),
                     [&](const engine::Ref<engine::GameObject>& r) { return r.get() == &fitting; }),
                 placed.end());
    inventory->RemovefromSystem(itemDetail.equipmentIndex, itemDetail.Name);
    if (GrableObject == &itemDetail) GrableObject = nullptr;
    engine::destroy(fitting);
}

void HeroPlayerScript::DeactivatePlayer() {
    switchOn(firstPersonController, false);
    switchOn(characterController, false);
}

// Also resets the local rotation to zero; ActivatePlayerInputs() switches the same components on
// but keeps the player's facing.
void HeroPlayerScript::ActivatePlayer() {
    transform().setLocalEulerAngles({0, 0, 0});
    switchOn(firstPersonController, true);
    switchOn(characterController, true);
}

void HeroPlayerScript::ActivatePlayerInputs() {
    switchOn(firstPersonController, true);
    switchOn(characterController, true);
}

void HeroPlayerScript::ApplyPlayFreedom(const PlayFreedom& now, const PlayFreedom& before) {
    // Only a change of control counts; a change of look alone does nothing here.
    if (now.control == before.control) return;
    if (now.control)
        ActivatePlayer();
    else
        DeactivatePlayer();
}

void HeroPlayerScript::RemovingBox() {
    startRoutine(RemovingBoxNow());
}

// For 0.2 s the player has neither capsule nor controller, so a box just thrown can get clear of
// the body.
engine::Routine HeroPlayerScript::RemovingBoxNow() {
    switchOn(CapsuleCollider, false);
    switchOn(characterController, false);
    co_await engine::Wait(0.2);
    switchOn(CapsuleCollider, true);
    switchOn(characterController, true);
}

// While hidden, the player is not found by comparisons with the "Player" tag.
void HeroPlayerScript::ChangeTag(bool hide) {
    gameObject().setTag(hide ? "Untagged" : "Player");
}

// Repeated IDs are kept, and the key in hand does not change.
void HeroPlayerScript::Grab_Key(int ID) {
    Keys_Grabbed.push_back(ID);
}

} // namespace Vellmora
