#include "game/store/inventory_stocking.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/play_suspension.h"
#include "game/sound/audio_manager.h"
#include "game/store/inventory_manager.h"
#include "game/store/order_box.h"
#include "game/store/stock.h"

namespace Vellmora {

namespace {

constexpr double kArrangeDelay = 1.0;
constexpr double kHoldStepPeriod = 0.15;
constexpr double kClockSlack = 1e-6;
constexpr float kGlideDuration = 0.25f;

bool keyboardScheme() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return !gm || gm->controllerType == ControllerType::PC;
}

bool playSuspended() {
    const PlaySuspension* s = PlaySuspension::Instance.get();
    return s && s->IsSuspended();
}

/// Whether the level `slot` stands on may take a product of `kind`: it holds none of
/// another kind.
bool levelTakes(const PlacablePoint& slot, const std::string& kind) {
    const engine::Transform* level = slot.transform().parent();
    if (!level) return true;
    for (const PlacablePoint* other :
         level->gameObject().getComponentsInChildren<PlacablePoint>(true))
        if (const SellableObject* product = other->Product(); product && product->Name != kind)
            return false;
    return true;
}

bool live(const PlacablePoint* p) {
    return p && !p->gameObject().isBeingDestroyed();
}

} // namespace

SceneStock GatherSceneStock(const engine::Scene& scene) {
    SceneStock s;
    s.slots = scene.findObjectsOfType<PlacablePoint>();
    s.products = scene.findObjectsOfType<SellableObject>();
    s.input.slots.reserve(s.slots.size());
    s.input.slotFree.reserve(s.slots.size());
    for (const PlacablePoint* p : s.slots) {
        s.input.slots.push_back(p->transform().position());
        s.input.slotFree.push_back(p->isAvailable && !p->objectToGrab ? 1 : 0);
    }
    s.input.products.reserve(s.products.size());
    s.input.productLooking.reserve(s.products.size());
    for (const SellableObject* p : s.products) {
        s.input.products.push_back(p->transform().position());
        // One that stands in a slot already, or is in a box or a basket, looks for none.
        s.input.productLooking.push_back(p->isAvailable && !p->putPoint ? 1 : 0);
    }
    return s;
}

void ApplySlotMatch(const SceneStock& stock, const SlotMatch& match) {
    for (std::size_t i = 0; i < match.size() && i < stock.slots.size(); ++i) {
        if (match[i] < 0) continue;
        PlacablePoint* slot = stock.slots[i];
        SellableObject* product = stock.products[static_cast<std::size_t>(match[i])];
        slot->isAvailable = false;
        slot->objectToGrab = product->gameObject();
        product->putPoint = slot;
        if (FloorScript* level = slot->Floor.get()) level->SetPriceDetails(*product);
    }
}

engine::Routine ShelfStocking::ArrangeEverything(InventoryManager& inventory) {
    co_await engine::Wait(kArrangeDelay);
    const engine::Scene* scene = inventory.gameObject().scene();
    if (!scene) co_return;
    const SceneStock stock = GatherSceneStock(*scene);
    ApplySlotMatch(stock, MatchSlotsIndexed(stock.input));
}

engine::Routine ShelfStocking::JumpRoutine(engine::Ref<engine::GameObject> target,
                                           engine::Vec3 endPosition, float duration,
                                           engine::Quat endRotation) {
    engine::GameObject* g = target.get();
    if (!g) co_return;
    engine::Transform& t = g->transform();
    t.setParent(nullptr);
    t.setLocalScale({1, 1, 1});
    t.setRotation(endRotation);
    const engine::Vec3 start = t.position();
    float elapsed = 0;
    while (elapsed < duration) {
        engine::GameObject* moving = target.get();
        if (!moving) co_return;
        const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
        moving->transform().setPosition(start + (endPosition - start) * k);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (engine::GameObject* moving = target.get()) moving->transform().setPosition(endPosition);
}

void ShelfStocking::HoldingTest(InventoryManager& inventory) {
    // On a touch screen every finger works the left button (the joystick, the look
    // pad): there the stock button is the way to stock. A panel over play (the pause
    // menu) takes the clicks meant for it.
    if (!keyboardScheme() || playSuspended()) return;
    if (!engine::Input::getMouseButton(0)) return;
    // More than the period since the last step: a step exactly one period later (nine
    // frames at 60 a second) waits a frame more.
    const double now = engine::Time::timeAsDouble();
    if (now - lastHeldStep_ <= kHoldStepPeriod + kClockSlack) return;
    lastHeldStep_ = now;
    inventory.lastTimeLocating = static_cast<float>(now);
    inventory.Click_Button_Locate();
}

void ShelfStocking::StockingStep(InventoryManager& inventory) {
    OrderBox* box = inventory.CurrentOrderBox.get();
    ArrayableArea* boxArea = box ? box->arrayableArea.get() : nullptr;
    const TriggerScript* finder = TriggerScript::Instance.get();
    if (!boxArea || !finder) return;

    PlacablePoint* source = nullptr;
    SellableObject* product = nullptr;
    for (const engine::Ref<PlacablePoint>& ref : boxArea->PlacablePoints) {
        PlacablePoint* p = ref.get();
        if (!p || p->isAvailable) continue;
        if (SellableObject* unit = p->Product()) {
            source = p;
            product = unit;
            break;
        }
    }
    if (!product) return;

    // The first free slot within reach, in the order the slots came into reach, on a
    // level that keeps this kind or none yet.
    PlacablePoint* target = nullptr;
    ArrayableArea* shelf = nullptr;
    for (const engine::Ref<PlacablePoint>& ref : finder->placablePoints) {
        PlacablePoint* p = ref.get();
        if (!live(p) || !p->isAvailable || p->objectToGrab) continue;
        ArrayableArea* holder = p->getComponentInParent<ArrayableArea>();
        if (!holder || holder == boxArea || !levelTakes(*p, product->Name)) continue;
        target = p;
        shelf = holder;
        break;
    }
    if (!target) return;

    if (FloorScript* level = target->Floor.get()) level->SetPriceDetails(*product);
    inventory.startRoutine(JumpRoutine(product->gameObject(), target->transform().position(),
                                       kGlideDuration, target->transform().rotation()));
    if (AudioManager* audio = AudioManager::Instance.get()) audio->Play_audioClip_Locate();
    // The box's slot is marked emptied before the shelf's record is saved, in the same
    // save: a game that died between two saves would find the product on the shelf and
    // still in the box.
    boxArea->RemoveItem(source->ID, false);
    shelf->AddItem(target->ID, *product);
    target->isAvailable = false;
    target->objectToGrab = product->gameObject();
    box->startRoutine(box->CheckTheSlots(0));
}

} // namespace Vellmora
