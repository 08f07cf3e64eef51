// The player's targeting through the crosshair, the interaction keys, the
// hold-to-maintain steps and the clicks at a register's counter.
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/hud_notices.h"
#include "game/player/fps_hand_rotator.h"
#include "game/player/hero_player_script.h"
#include "game/player/targeting_hud.h"
#include "game/store/equipment.h"
#include "game/store/object_placing.h"
#include "game/store/order_box.h"
#include "game/store/stock.h"
#include "game/world/item_script.h"
#include "game/world/props.h"

namespace Vellmora {

namespace {

// Measured from the camera's position. Clicks at a counter cast their own ray without this limit.
constexpr float kTargetingReach = 2.0f;
constexpr float kMaintainStepPeriod = 0.25f;

HudNotices* hud() {
    return HudNotices::Get();
}

// The tag is read on the given object alone; itemOf() is what climbs to the parents.
bool taggedInteractable(const engine::GameObject& g) {
    return g.compareTag("Item") || g.compareTag("Character");
}

/// The item a collider belongs to: on its own object, or on the object it is part of
/// (a door's swinging leaf, a sign's board).
ItemScript* itemOf(const engine::Collider& c) {
    return c.gameObject().getComponentInParent<ItemScript>();
}

// Without a game manager this is false, so the held touch button has no effect in onUpdate().
bool isMobile() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm && gm->controllerType == ControllerType::Mobile;
}

} // namespace

engine::KeyCode HeroPlayerScript::InteractKey() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->InteractingKey : engine::KeyCode::E;
}

engine::KeyCode HeroPlayerScript::GrabKey() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->GrabbingKey : engine::KeyCode::F;
}

// Both conditions count: a maintain verb without an ItemToMaintainScript beside it is handled by
// PressAndRelease() as a single action.
bool HeroPlayerScript::IsHoldToMaintain(const ItemScript& item) {
    return isHoldToMaintain(item.interactionType) &&
           item.gameObject().getComponent<ItemToMaintainScript>() != nullptr;
}

// The order matters. A click used at the counter takes the whole frame, and the target is settled
// before the keys are read, so a key acts on what the crosshair meets now. With no main camera the
// keys still act on the last target.
void HeroPlayerScript::onUpdate() {
    if (const engine::Camera* camera = engine::Camera::main()) {
        if (ClickAtCounter(*camera)) return;
        if (!UpdateTarget(*camera)) return;
    }
    ReadInteractionKeys();
    if (isMobile() && isButtonInteractHeld) Interact();
}

// Falls back to the middle of the screen when the HUD gives no centre: (960, 540) on a 1920 x 1080
// screen.
engine::Vec2 HeroPlayerScript::CrosshairPoint() const {
    if (const TargetingHud* h = TargetingHud::Get())
        if (const std::optional<engine::Vec2> centre = h->CrosshairCentre()) return *centre;
    return {static_cast<float>(engine::Screen::width()) * 0.5f,
            static_cast<float>(engine::Screen::height()) * 0.5f};
}

// Works only while currentCashRegister is set, which the counter's trigger volume does. The ray
// goes through the mouse pointer, not the crosshair. False lets the same frame go on to normal
// targeting.
bool HeroPlayerScript::ClickAtCounter(const engine::Camera& camera) {
    if (!currentCashRegister || !engine::Input::getMouseButtonDown(0)) return false;
    const engine::Ray ray = camera.screenPointToRay(engine::Input::mousePosition());
    const auto hit = engine::Physics::raycast(ray, engine::Physics::kInfinity, LayersToCheck);
    if (!hit) return false;
    engine::GameObject& g = hit->gameObject();
    if (g.compareTag("Sellable")) {
        SellableObject* product = g.getComponent<SellableObject>();
        // A disabled product is not scanned, and the click is left unused.
        if (product && product->enabled()) {
            if (CashRegister* reg = currentCashRegister.get()) reg->Scan(*product);
            return true;
        }
        return false;
    }
    if (g.compareTag("Key")) {
        if (KeyboardKey* key = g.getComponent<KeyboardKey>()) key->Click();
        return true;
    }
    if (g.compareTag("Banknote")) {
        if (BanknoteScript* note = g.getComponent<BanknoteScript>()) note->Select_Banknote();
        return true;
    }
    return false;
}

// The early return keeps the hint from being hidden again on every frame without an offer.
void HeroPlayerScript::ClearGrable() {
    if (!GrableObject) return;
    GrableObject = nullptr;
    if (HudNotices* h = hud()) h->Hide_GrabbingHint();
}

void HeroPlayerScript::OfferGrab(PhysicalEquipmentDetails& fitting) {
    const CashRegister* reg = fitting.gameObject().getComponent<CashRegister>();
    const bool busyRegister = reg && !reg->CanBeTakenBack();
    // The hint is raised only when the offered fitting changes, not on each frame the crosshair
    // rests on it.
    if (GrableObject != &fitting) {
        GrableObject = &fitting;
        if (!busyRegister)
            if (HudNotices* h = hud()) h->Show_GrabbingHint();
    }
    // A register serving a customer is not offered, so it is not taken either: its
    // customer's products and payment would go with it.
    if (busyRegister || !engine::Input::getKeyDown(GrabKey())) return;
    GrabTheItemBackToInventory(fitting);
    if (HudNotices* h = hud()) h->Hide_GrabbingHint();
}

// With nothing in reach, or with a box in hand, the old target is let go; otherwise the object hit
// may become a grab offer, a target or both. The two are independent: a placed fitting can be
// interacted with and grabbed back.
bool HeroPlayerScript::UpdateTarget(const engine::Camera& camera) {
    // The reach is measured from the eye, not from the near plane the screen ray
    // starts on.
    const engine::Ray ray{camera.transform().position(),
                          camera.screenPointToRay(CrosshairPoint()).direction};
    const auto hit = engine::Physics::raycast(ray, kTargetingReach, LayersToCheck);

    if (!hit || isHoldingBox) {
        ClearGrable();
        if (ItemScript* item = InteractableObject.get()) {
            if (taggedInteractable(item->gameObject())) {
                // A disabled target stays, and nothing more happens this frame.
                if (!item->enabled()) return false;
                if (HudNotices* h = hud()) h->Hide_Warning();
                // Looking away from a half-done job starts it over, since progress lives in the
                // item's fill.
                if (IsHoldToMaintain(*item)) ResetMaintainFill(*item);
            }
            // While carrying, the carried box stays the target so the key throws it.
            if (!isHoldingBox) InteractableObject = nullptr;
        }
    } else {
        engine::GameObject& g = hit->gameObject();
        // An object still being placed is neither offered for grabbing nor targeted.
        const bool placing = g.getComponent<ObjectPlacing>() != nullptr;
        if (g.compareTag("Item")) {
            PhysicalEquipmentDetails* fitting = g.getComponent<PhysicalEquipmentDetails>();
            if (fitting && !placing && !g.getComponent<OrderBox>()) OfferGrab(*fitting);
        }
        if (taggedInteractable(g) && !placing) {
            ItemScript* item = itemOf(*hit->collider);
            // Returning false also keeps this frame's keys from reaching the target of an earlier
            // frame.
            if (!item || item->isInteracted || !item->enabled()) return false;
            InteractableObject = item;
            if (TargetingHud* h = TargetingHud::Get()) h->Show_Warning(*item, "");
        }
    }

    if (!InteractableObject)
        if (HudNotices* h = hud()) h->Hide_Warning();
    return true;
}

void HeroPlayerScript::ReadInteractionKeys() {
    ItemScript* item = InteractableObject.get();
    if (!item) return;
    const engine::KeyCode key = InteractKey();
    // A maintain job reads the key as held, and the return keeps the key's release from counting
    // as a single press as well.
    if (IsHoldToMaintain(*item)) {
        if (engine::Input::getKey(key))
            MaintainStep(*item);
        else if (engine::Input::getMouseButtonUp(0))
            ResetMaintainFill(*item);
        return;
    }
    // Acting on the release gives one interaction per press, however long the key was down.
    if (!engine::Input::getKeyUp(key)) return;
    PressAndRelease(*item);
}

// Does the key's work without testing a key. onUpdate() calls it each frame while the touch button
// is held, so the limits on repeating lie further down: the step period in MaintainStep() and
// isInteracted in PressAndRelease().
void HeroPlayerScript::Interact() {
    ItemScript* item = InteractableObject.get();
    if (!item) return;
    if (IsHoldToMaintain(*item)) {
        MaintainStep(*item);
        return;
    }
    PressAndRelease(*item);
}

// A carried box is handled first and skips both the isInteracted test and the tool animation. Any
// other item needs the right hand and must not have been used already.
void HeroPlayerScript::PressAndRelease(ItemScript& item) {
    // The carried box is thrown with the same key, whatever else the crosshair meets.
    if (IsCarriedBox(item)) {
        if (HandMatches(item))
            item.Interact();
        else
            ShowNeededHandWarning(item);
        return;
    }
    if (!HandMatches(item)) {
        ShowNeededHandWarning(item);
        return;
    }
    if (item.isInteracted) return;
    // Read before Interact(), so the animation shows the verb the player acted on, whatever the
    // call changes in the item.
    const InteractionType verb = item.interactionType;
    item.Interact();
    if (FPSHandRotator* hands = FPSHandRotator::Instance.get()) hands->AnimateHand(verb);
}

// Meant to be called every frame while the key or button is held; lastTime, kept on the item,
// decides whether a frame makes a step. The wrong hand only brings up the warning and leaves the
// progress alone.
void HeroPlayerScript::MaintainStep(ItemScript& item) {
    if (!HandMatches(item)) {
        ShowNeededHandWarning(item);
        return;
    }
    const float now = engine::Time::time();
    if (now > item.lastTime + kMaintainStepPeriod) {
        item.lastTime = now;
        const ItemToMaintainScript* job = item.gameObject().getComponent<ItemToMaintainScript>();
        const float steps = job ? job->durationForMaintain : 1.0f;
        // A job of no steps (or a broken count) is done in one.
        const float share = std::isfinite(steps) && steps > 0 ? 1.0f / steps : 1.0f;
        // The fill counts down from 1. With 4 steps the share is 0.25, so it goes 0.75, 0.5, 0.25,
        // 0, and the fourth step finishes the job.
        item.SetFillAmount(item.FillAmount() - share);
        item.UpdateSprite();
        FPSHandRotator* hands = FPSHandRotator::Instance.get();
        if (hands) hands->AnimateHand(item.interactionType);
        if (item.FillAmount() <= 0) {
            item.Interact();
            // Finishing a job puts away the build hand only; another tool stays out for the next
            // job.
            if (hands && hands->Current_HandType == Hand_Type::Build)
                hands->Switch_Hand(Hand_Type::Free);
        }
    }
    item.ShowFill(true);
}

// Without hands in the scene CurrentHand() is Free, so only items needing Free or Any can be used.
bool HeroPlayerScript::HandMatches(const ItemScript& item) const {
    return item.NeededHandType == Hand_Type::Any ||
           item.NeededHandType == FPSHandRotator::CurrentHand();
}

void HeroPlayerScript::ShowNeededHandWarning(const ItemScript& item) {
    if (HudNotices* h = hud())
        h->Show_Warning_Not(std::string(handTypeName(item.NeededHandType)) + " Needed!", false);
}

// A fill of 1 means that the whole job is still to do.
void HeroPlayerScript::ResetMaintainFill(ItemScript& item) {
    item.SetFillAmount(1);
    // The decal follows the fill back, or a half-cleaned look would hide a full job.
    item.UpdateSprite();
    item.ShowFill(false);
}

// Being a box is not enough: one that is not held takes the ordinary path in PressAndRelease().
bool HeroPlayerScript::IsCarriedBox(const ItemScript& item) const {
    if (item.itemType != ItemType::Box) return false;
    const BoxScript* box = item.gameObject().getComponent<BoxScript>();
    return box && box->isHolding;
}

} // namespace Vellmora
