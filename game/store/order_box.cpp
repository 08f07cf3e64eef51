#include "game/store/order_box.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/advanced_game_manager.h"
#include "game/sound/audio_manager.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/store/placement_records.h"
#include "game/store/stock.h"
#include "game/world/item_user.h"

namespace Vellmora {

namespace {

constexpr engine::Vec3 kHeldPosition{0, -0.35f, 0.4f};
constexpr engine::Vec3 kHeldScale{0.4f, 0.4f, 0.4f};
constexpr float kThrowImpulse = 3.0f;
constexpr double kFirstSlotCheck = 1.0;
constexpr double kSaveAfterThrow = 2.0;
constexpr const char* kLidClip = "Open";

void playGrabSound() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->Play_Item_Grab();
}

void setMode(Mode mode) {
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get()) gm->CurrentMode = mode;
}

Mode currentMode() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->CurrentMode : Mode::Free;
}

} // namespace

void OrderBox::onStart() {
    rigidbody = getComponent<engine::Rigidbody>();
    initialSize = transform().localScale();
    const engine::GameObject* product = sellableObjectTemplate.get();
    ArrayableArea* area = arrayableArea.get();
    if (!product || !area) return;

    // The box comes full: one product in each slot.
    for (const engine::Ref<PlacablePoint>& ref : area->PlacablePoints) {
        PlacablePoint* slot = ref.get();
        if (!slot) continue;
        engine::GameObject& copy = engine::instantiate(*product, slot->transform().position(),
                                                       engine::Quat::identity(), &transform());
        copy.transform().setLocalEulerAngles({0, 0, 0});
        slot->objectToGrab = copy;
        slot->isAvailable = false;
        if (SellableObject* unit = copy.getComponent<SellableObject>()) unit->isAvailable = false;
    }
    startRoutine(CheckTheSlots(static_cast<float>(kFirstSlotCheck)));

    if (engine::SpriteRenderer* label = spriteProduct.get())
        if (const SellableObject* unit = product->getComponent<SellableObject>())
            label->sprite = unit->sprite;
    if (engine::TextMesh* count = textCount.get())
        count->setText(std::to_string(area->PlacablePoints.size()));
}

int OrderBox::OccupiedSlots() const {
    const ArrayableArea* area = arrayableArea.get();
    return area ? area->OccupiedSlots() : 0;
}

engine::Routine OrderBox::CheckTheSlots(float time) {
    co_await engine::Wait(time);
    if (gameObject().isBeingDestroyed()) co_return;
    if (const int left = OccupiedSlots(); left > 0) {
        if (engine::TextMesh* count = textCount.get()) count->setText(std::to_string(left));
        co_return;
    }
    // Empty: the box goes, and its record with it.
    InventoryManager* inventory = InventoryManager::Instance.get();
    if (inventory) {
        if (const PhysicalEquipmentDetails* d = getComponent<PhysicalEquipmentDetails>())
            inventory->RemovefromSystem(d->equipmentIndex, d->Name);
        std::erase_if(
            inventory->CurrentEquipmentList,
            [this](const engine::Ref<engine::GameObject>& g) { return g.get() == &gameObject(); });
    }
    if (engine::TextMesh* count = textCount.get()) count->setText("0");
    if (isHolding) Release(false);
    if (engine::Collider* c = collider.get()) c->setEnabled(false);
    engine::destroy(gameObject());
}

void OrderBox::Interact() {
    ItemUser* player = ItemUser::Get();
    if (!player) return;
    if (!isHolding) {
        // One box at a time.
        if (player->IsHoldingBox()) return;
        PickUp();
    } else {
        // Only what the player carries can be put down.
        if (!player->IsHoldingBox()) return;
        Release(true);
    }
}

void OrderBox::PickUp() {
    ItemUser* player = ItemUser::Get();
    engine::GameObject* anchor = player->CarryAnchor();
    if (!anchor) return;
    isHolding = true;
    player->SetHoldingBox(true);
    if (InventoryManager* inventory = InventoryManager::Instance.get())
        inventory->CurrentOrderBox = this;
    if (engine::Rigidbody* body = rigidbody.get()) {
        body->setIsKinematic(true);
        body->setUseGravity(false);
    }
    if (engine::Animation* anim = animation.get())
        if (engine::AnimationState* lid = anim->state(kLidClip)) {
            lid->setTime(0);
            lid->setSpeed(1);
            anim->play(kLidClip);
        }
    engine::Transform& t = transform();
    t.setParent(&anchor->transform());
    if (engine::Collider* c = collider.get()) c->setEnabled(false);
    t.setLocalRotation(engine::Quat::identity());
    t.setLocalPosition(kHeldPosition);
    t.setLocalScale(kHeldScale);
    player->FreeHands();
    setMode(Mode::HoldingForOrdering);
    playGrabSound();
}

void OrderBox::Release(bool putDown) {
    ItemUser* player = ItemUser::Get();
    isHolding = false;
    if (player) player->SetHoldingBox(false);
    if (InventoryManager* inventory = InventoryManager::Instance.get())
        if (inventory->CurrentOrderBox.get() == this) inventory->CurrentOrderBox = nullptr;

    engine::Transform& t = transform();
    const engine::Vec3 throwDirection = t.forward() + t.up();
    // Detached first, so that the size it gets back is its own and not one under the
    // camera.
    t.setParent(nullptr);
    t.setLocalScale(initialSize);
    engine::Rigidbody* body = rigidbody.get();
    if (body) body->setIsKinematic(false);
    if (putDown)
        if (engine::Animation* anim = animation.get()) {
            anim->stop();
            if (engine::AnimationState* lid = anim->state(kLidClip)) {
                lid->setTime(0);
                lid->setSpeed(0);
                anim->play(kLidClip);
            }
        }
    if (engine::Collider* c = collider.get()) c->setEnabled(true);
    if (body) body->setUseGravity(true);
    if (player) player->AfterThrow();
    if (body) body->addForce(throwDirection * kThrowImpulse, engine::ForceMode::Impulse);
    if (currentMode() == Mode::HoldingForOrdering) setMode(Mode::Free);
    playGrabSound();
    if (putDown) startRoutine(SavetoSystemNewLocation());
}

engine::Routine OrderBox::SavetoSystemNewLocation() {
    co_await engine::Wait(kSaveAfterThrow);
    const PhysicalEquipmentDetails* d = getComponent<PhysicalEquipmentDetails>();
    if (!d) co_return;
    records::Move(d->Name, d->equipmentIndex, transform().position(), transform().eulerAngles());
}

} // namespace Vellmora
