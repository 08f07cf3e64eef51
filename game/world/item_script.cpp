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
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/environment/day_night_manager.h"
#include "game/people/civilian_controller.h"
#include "game/people/speech.h"
#include "game/player/hero_player_script.h"
#include "game/store/order_box.h"
#include "game/ui/audio_manager.h"
#include "game/ui/game_canvas.h"
#include "game/world/object_status_tracker.h"
#include "game/world/props.h"
#include "game/world/shop_script.h"

namespace Vellmora {

namespace {

constexpr float kInteractionCooldown = 0.5f;

void hideHint() {
    if (GameCanvas* hud = GameCanvas::Instance.get()) hud->Hide_Warning();
}

/// Calls `op` on the handler component of kind T next to the item, when there is one.
template <class T, class Op> void onHandler(engine::GameObject& object, Op op) {
    if (T* handler = object.getComponent<T>()) op(*handler);
}

} // namespace

void ItemScript::onDestroy() {
    if (HeroPlayerScript* player = HeroPlayerScript::Instance.get())
        if (player->InteractableObject == this) player->InteractableObject = nullptr;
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
    if (!body) body = box.getComponent<engine::Rigidbody>();
    if (!body || body->isKinematic()) return;
    const BinScript* bin = getComponent<BinScript>();
    if (!bin || !bin->isOpened) return;
    DestroyTrackedOrPlain(box);
}

void ItemScript::Interact() {
    HeroPlayerScript* player = HeroPlayerScript::Instance.get();
    const float now = engine::Time::time();
    if (player) {
        if (now < player->LastInteractedTime + kInteractionCooldown) return;
        player->LastInteractedTime = now;
    }

    engine::GameObject& self = gameObject();
    switch (itemType) {
    case ItemType::Door:
        onHandler<DoorScript>(self, [](DoorScript& d) { d.TryToOpen(); });
        break;
    case ItemType::Box:
        onHandler<BoxScript>(self, [](BoxScript& b) { b.Interact(); });
        eventToInvokeWhenInteract.invoke();
        break;
    case ItemType::Bed: {
        const DayNightManager* clock = DayNightManager::Instance.get();
        if (clock && clock->time > clock->sunRiseHour * 3600 &&
            clock->time < clock->sunSetHour * 3600) {
            if (GameCanvas* hud = GameCanvas::Instance.get())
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
        eventToInvokeWhenInteract.invoke();
        if (AudioManager* audio = AudioManager::Instance.get())
            audio->Play_Audio_PressAndHoldMaintainDone();
        DestroyTrackedOrPlain(self);
        break;
    case ItemType::NPC:
        onHandler<CivilianController>(self, [](CivilianController& c) { c.SpeakwithHero(); });
        break;
    case ItemType::Shop:
        onHandler<ShopScript>(self, [](ShopScript& s) { s.TryToRentTheShop(); });
        break;
    case ItemType::MoneyBag:
        if (const GainScript* gain = self.getComponent<GainScript>())
            if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
                gm->Get(CollactableType::Money, gain->amount);
        eventToInvokeWhenInteract.invoke();
        DestroyTrackedOrPlain(self);
        break;
    case ItemType::Seller:
        onHandler<SellerScript>(self, [](SellerScript& s) { s.Talk(); });
        break;
    case ItemType::OldPaper:
        eventToInvokeWhenInteract.invoke();
        if (AudioManager* audio = AudioManager::Instance.get()) audio->Play_audioClip_PaperCrease();
        isInteracted = true;
        startRoutine(OldPaperAnimate());
        break;
    case ItemType::OrderBox:
        onHandler<OrderBox>(self, [](OrderBox& b) { b.Interact(); });
        eventToInvokeWhenInteract.invoke();
        break;
    case ItemType::PriceTag:
        onHandler<engine::ui::Button>(self, [](engine::ui::Button& b) { b.onClick.invoke(); });
        break;
    case ItemType::Banknote:
        onHandler<BanknoteScript>(self, [](BanknoteScript& b) { b.Select_Banknote(); });
        break;
    case ItemType::HangingSign:
        onHandler<HangingSignScript>(self, [](HangingSignScript& s) { s.Flip(); });
        break;
    case ItemType::None:
    case ItemType::Bin:
    case ItemType::Equipment:
    case ItemType::CashRegister:
        break;
    }
    hideHint();
}

void ItemScript::UpdateSprite() {
    engine::SpriteRenderer* s = sprite.get();
    if (!s) return;
    s->color.a = FillAmount();
}

void ItemScript::ActivateCollidersAndRigidbody() {
    engine::GameObject& self = gameObject();
    self.transform().setLocalScale({1, 1, 1});
    const std::vector<engine::Collider*> colliders =
        self.getComponentsInChildren<engine::Collider>(true);
    for (engine::Collider* c : colliders)
        c->setEnabled(true);
    if (!colliders.empty()) self.setTag("Item");
    if (engine::Rigidbody* body = self.getComponent<engine::Rigidbody>()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
    }
}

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
    if (object.isBeingDestroyed()) return;
    if (ObjectStatusTracker* tracker = object.getComponent<ObjectStatusTracker>())
        tracker->DestroyObjectForever();
    else
        engine::destroy(object);
}

void ItemScript::SetFillAmount(float value) {
    // NaN and out-of-range steps (a job of zero steps) end up inside [0, 1].
    fill_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (engine::ui::Image* image = imageToFill.get()) image->fillAmount = fill_;
}

void ItemScript::ShowFill(bool shown) {
    if (engine::ui::Image* image = imageToFill.get()) {
        image->fillAmount = fill_;
        image->gameObject().setActive(shown);
    }
}

bool ItemScript::IsSleeping() const {
    return isRunning(sleeping_.handle);
}

} // namespace Vellmora
