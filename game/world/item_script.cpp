/*
 * Carries out what happens when an object is used, and keeps its job progress, its colliders and
 * its removal. Interact() first checks a cooldown held by the ItemUser, then does the work in its
 * switch, starts a routine, or passes on to the ItemHandler on the same object. Used-up objects
 * handed to DestroyTrackedOrPlain stay gone in later runs when they carry a tracker with an
 * identifier. Progress lives in fill_ and is copied to an optional image.
 */
#include "game/world/item_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/hud_notices.h"
#include "game/environment/day_night_manager.h"
#include "game/sound/audio_manager.h"
#include "game/world/item_handler.h"
#include "game/world/item_user.h"
#include "game/world/object_status_tracker.h"
#include "game/world/props.h"

namespace Vellmora {

namespace {

constexpr float kInteractionCooldown = 0.5f;

void hideHint() {
    if (HudNotices* hud = HudNotices::Get()) hud->Hide_Warning();
}

} // namespace

void ItemScript::onDestroy() {
    if (ItemUser* user = ItemUser::Get()) user->ForgetTarget(*this);
    // A fill image outside this object (a shared one on the HUD) would otherwise stay
    // on screen after the job is done.
    if (engine::ui::Image* image = imageToFill.get()) {
        engine::GameObject& g = image->gameObject();
        if (g.activeSelf() && !g.isBeingDestroyed() &&
            !g.transform().isChildOf(gameObject().transform()))
            g.setActive(false);
    }
}

void ItemScript::onTriggerEnter(engine::Collider& other) {
    // An open bin swallows a box that was thrown into it (a carried box is kinematic).
    if (!isActiveAndEnabled() || itemType != ItemType::Bin) return;
    engine::GameObject& box = other.gameObject();
    if (!box.compareTag("Item")) return;
    const ItemScript* boxItem = box.getComponent<ItemScript>();
    const BoxScript* boxScript = box.getComponent<BoxScript>();
    if (!boxItem || boxItem->itemType != ItemType::Box || !boxScript) return;
    const engine::Rigidbody* body = boxScript->rigidbody.get();
    // BoxScript fills its reference in onStart, so for a box that has not started yet the
    // component is looked up directly.
    if (!body) body = box.getComponent<engine::Rigidbody>();
    if (!body || body->isKinematic()) return;
    const BinScript* bin = getComponent<BinScript>();
    if (!bin || !bin->isOpened) return;
    DestroyTrackedOrPlain(box);
}

void ItemScript::Interact() {
    ItemUser* user = ItemUser::Get();
    const float now = engine::Time::time();
    if (user) {
        // The time is kept by the user and not by the item, so using one item holds back all
        // others too: after a use at 10.0 the next one counts from 10.5. A refused press leaves
        // the stored time alone.
        if (now < user->LastInteraction() + kInteractionCooldown) return;
        user->SetLastInteraction(now);
    }

    engine::GameObject& self = gameObject();
    switch (itemType) {
    case ItemType::Bed: {
        const DayNightManager* clock = DayNightManager::Instance.get();
        // Hours are turned into seconds to match the clock: with sunrise at 6 and sunset at 18 the
        // bed refuses between 21600 and 64800. Without a clock it does not refuse.
        if (clock && clock->time > clock->sunRiseHour * 3600 &&
            clock->time < clock->sunSetHour * 3600) {
            if (HudNotices* hud = HudNotices::Get())
                hud->Show_Warning_Not("You can't go to bed before sunset!", false);
            return; // the hint stays
        }
        // Pressing again while already asleep must not sleep twice (the day would
        // advance twice): the player's keys are still read during the sequence.
        if (!IsSleeping()) sleeping_.handle = startRoutine(SleepNow());
        eventToInvokeWhenInteract.invoke();
        break;
    }
    case ItemType::ItemToMaintain:
        // Listeners run before the removal, so they still find the object in place.
        eventToInvokeWhenInteract.invoke();
        if (AudioManager* audio = AudioManager::Instance.get())
            audio->Play_Audio_PressAndHoldMaintainDone();
        DestroyTrackedOrPlain(self);
        break;
    case ItemType::MoneyBag:
        // The amount comes from the GainScript beside this component; the bag goes away whether or
        // not there was one to pay from.
        if (const GainScript* gain = self.getComponent<GainScript>())
            if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
                gm->Get(CollactableType::Money, gain->amount);
        eventToInvokeWhenInteract.invoke();
        DestroyTrackedOrPlain(self);
        break;
    case ItemType::OldPaper:
        eventToInvokeWhenInteract.invoke();
        if (AudioManager* audio = AudioManager::Instance.get()) audio->Play_audioClip_PaperCrease();
        isInteracted = true;
        // The paper is not removed here, because the routine still has to animate it and let it
        // fall.
        startRoutine(OldPaperAnimate());
        break;
    case ItemType::PriceTag:
        // A tag's work is whatever is wired to the UI button on the same object.
        if (engine::ui::Button* tag = self.getComponent<engine::ui::Button>())
            tag->onClick.invoke();
        break;
    // These kinds do nothing here, yet the press still starts the cooldown and clears the hint.
    case ItemType::None:
    case ItemType::Bin:
    case ItemType::Equipment:
    case ItemType::CashRegister:
        break;
    default:
        // Every other kind's work lives with its subsystem: a door, a loose box, a
        // customer, a shop, the seller, an order box, a banknote, the hanging sign.
        if (ItemHandler* handler = self.getComponent<ItemHandler>()) {
            handler->OnInteract(*this);
            // Asked after the work is done, so a handler can let its answer depend on what just
            // happened.
            if (handler->FiresItemEvent()) eventToInvokeWhenInteract.invoke();
        }
        break;
    }
    hideHint();
}

void ItemScript::UpdateSprite() {
    engine::SpriteRenderer* s = sprite.get();
    if (!s) return;
    // The sprite fades with the job: at a fill of 0.25 it is a quarter opaque, at 0 it is
    // invisible.
    s->color.a = FillAmount();
}

void ItemScript::ActivateCollidersAndRigidbody() {
    engine::GameObject& self = gameObject();
    self.transform().setLocalScale({1, 1, 1});
    const std::vector<engine::Collider*> colliders =
        self.getComponentsInChildren<engine::Collider>(true);
    for (engine::Collider* c : colliders)
        c->setEnabled(true);
    // The bin's trigger accepts only objects tagged "Item", so the tag comes and goes with the
    // colliders. An object without colliders keeps the tag it has.
    if (!colliders.empty()) self.setTag("Item");
    if (engine::Rigidbody* body = self.getComponent<engine::Rigidbody>()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
    }
}

// Reverses ActivateCollidersAndRigidbody except for the scale, which stays as it is.
void ItemScript::DeactivateCollidersAndRigidbody() {
    engine::GameObject& self = gameObject();
    const std::vector<engine::Collider*> colliders =
        self.getComponentsInChildren<engine::Collider>(true);
    for (engine::Collider* c : colliders)
        c->setEnabled(false);
    if (!colliders.empty()) self.setTag("Untagged");
    if (engine::Rigidbody* body = self.getComponent<engine::Rigidbody>()) {
        body->setIsKinematic(true);
        body->setUseGravity(false);
    }
}

void ItemScript::DestroyTrackedOrPlain(engine::GameObject& object) {
    // A second request for an object already on its way out does nothing, so the tracker is not
    // made to save again.
    if (object.isBeingDestroyed()) return;
    if (ObjectStatusTracker* tracker = object.getComponent<ObjectStatusTracker>())
        tracker->DestroyObjectForever();
    else
        engine::destroy(object);
}

// NaN is tested first because std::clamp would hand it back unchanged. A value of 1.25 becomes 1
// and -0.25 becomes 0.
void ItemScript::SetFillAmount(float value) {
    // NaN and out-of-range steps (a job of zero steps) end up inside [0, 1].
    fill_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (engine::ui::Image* image = imageToFill.get()) image->fillAmount = fill_;
}

void ItemScript::ShowFill(bool shown) {
    if (engine::ui::Image* image = imageToFill.get()) {
        // Written again before showing, so an image shared by several items shows this item's
        // progress and not that of the last one.
        image->fillAmount = fill_;
        image->gameObject().setActive(shown);
    }
}

bool ItemScript::IsSleeping() const {
    return isRunning(sleeping_.handle);
}

} // namespace Vellmora
