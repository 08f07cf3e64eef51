#pragma once
// The player's own component: targeting through the crosshair, interaction and the
// hold-to-maintain jobs, grabbing placed fittings back, counter clicks at a
// register, health and stamina, the carried-box flag and the switches that freeze
// and release the player.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/input/key_code.h"
#include "engine/math/vec.h"
#include "game/core/play_suspension.h"
#include "game/core/player_values.h"
#include "game/engine_types.h"
#include "game/world/item_user.h"

namespace Vellmora {

class FirstPersonController;
class ItemScript;
class PhysicalEquipmentDetails;
class CashRegister;

class HeroPlayerScript : public engine::Component,
                         public PlayParticipant,
                         public PlayerVitals,
                         public ItemUser {
public:
    static inline engine::Ref<HeroPlayerScript> Instance;
    engine::Ref<FirstPersonController> firstPersonController;
    engine::Ref<engine::CharacterController> characterController;
    float Health = 100;
    float TotalHealth = 100;
    float Stamina = 1000;
    float TotalStamina = 1000;
    std::vector<int> Keys_Grabbed;
    bool isHoldingBox = false;
    int currentKeyIdinHands = -1;
    float LastInteractedTime = 0;
    engine::Ref<ItemScript> InteractableObject;
    engine::Ref<PhysicalEquipmentDetails> GrableObject;
    engine::Ref<engine::CapsuleCollider> CapsuleCollider;
    engine::Ref<CashRegister> currentCashRegister;
    engine::LayerMask LayersToCheck = engine::LayerMask::all();
    bool isButtonInteractHeld = false;

    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void Interact();
    void PointerDown();
    void PointerUp();
    void GrabBack();
    void GrabTheItemBackToInventory(PhysicalEquipmentDetails& itemDetail);
    void Heal() override;
    void Rest() override;
    void DeactivatePlayer();
    void ActivatePlayer();
    void ActivatePlayerInputs();
    /// Suspended play freezes the player; play going on again activates it.
    void ApplyPlayFreedom(const PlayFreedom& now, const PlayFreedom& before) override;
    float CurrentHealth() const override { return Health; }

    // As the world's items see the player.
    float LastInteraction() const override { return LastInteractedTime; }
    void SetLastInteraction(float time) override { LastInteractedTime = time; }
    void ForgetTarget(const ItemScript& item) override;
    /// The morning makes whatever was under the crosshair out of date.
    void ForgetAnyTarget();
    bool IsHoldingBox() const override { return isHoldingBox; }
    void SetHoldingBox(bool holding) override { isHoldingBox = holding; }
    engine::GameObject* CarryAnchor() override;
    void AfterThrow() override { RemovingBox(); }
    void FreeHands() override;
    void RemovingBox();
    void ChangeTag(bool hide);
    void Grab_Key(int ID);
    int GetCurrentKey() const { return currentKeyIdinHands; }

    /// Regains a stamina point (every 0.25 s, first after 1 s).
    void IncreaseStamina();

    /// The bound keys; the gameplay bindings (E, F) when there is no game manager.
    static engine::KeyCode InteractKey();
    static engine::KeyCode GrabKey();
    /// Hold-to-maintain job: a repair or cleaning verb with its step count next to it.
    static bool IsHoldToMaintain(const ItemScript& item);

private:
    engine::Routine RemovingBoxNow();
    void MaintainStep(ItemScript& item);
    /// An item that reacts when the key is released (or the touch button held).
    void PressAndRelease(ItemScript& item);
    bool HandMatches(const ItemScript& item) const;
    void ShowNeededHandWarning(const ItemScript& item);
    void ResetMaintainFill(ItemScript& item);
    bool IsCarriedBox(const ItemScript& item) const;

    /// Clicks on products, keys and banknotes at the counter; true when one was used.
    bool ClickAtCounter(const engine::Camera& camera);
    /// Finds the target under the crosshair; false stops this frame's processing.
    bool UpdateTarget(const engine::Camera& camera);
    void ReadInteractionKeys();
    /// Offers a placed fitting for grabbing back and grabs it on the key.
    void OfferGrab(PhysicalEquipmentDetails& fitting);
    void ClearGrable();
    engine::Vec2 CrosshairPoint() const;
};

} // namespace Vellmora
