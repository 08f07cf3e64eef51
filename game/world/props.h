/*
 * Declares components driven by engine callbacks and by item interactions. The door and the box
 * are item handlers as well: OnInteract ignores the item it is given and forwards to TryToOpen or
 * Interact, so both actions can also be called without an item. The bin has no such entry and
 * follows colliders entering and leaving its trigger, while the push follows controller hits.
 */
#pragma once
// Small physical props: doors, bins with lids, loose boxes that can be carried and
// thrown, a wobble for props, and the push the player's body gives to loose objects.
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"
#include "game/world/item_handler.h"

namespace Vellmora {

class DoorScript : public engine::Component, public ItemHandler {
public:
    bool isOpened = false;
    // An engine::Ref can be empty: test what get() returns before using it, as shop_script.cpp
    // does.
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::NavMeshObstacle> navmeshObstacle;
    engine::Ref<engine::Collider> collider;
    float LastTimeTry = 0;

    void onStart() override;
    void TryToOpen();
    void OnInteract(ItemScript&) override { TryToOpen(); }
};

class BinScript : public engine::Component {
public:
    engine::Ref<engine::Animation> animation;
    bool isOpened = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

class BoxScript : public engine::Component, public ItemHandler {
public:
    bool isHolding = false;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Vec3 initialSize{1, 1, 1};

    void onStart() override;
    void Interact();
    void OnInteract(ItemScript&) override { Interact(); }
    // Of the two item handlers here only the box overrides this; the door keeps the answer it
    // inherits from ItemHandler.
    bool FiresItemEvent() const override { return true; }
};

class ShakableObject : public engine::Component {
public:
    float speed = 12;
    float amount = 0;
    engine::Vec3 startingPos{};

    void onAwake() override;
    void onUpdate() override;
    void Shake();
};

class BasicRigidBodyPush : public engine::Component {
public:
    engine::LayerMask pushLayers = engine::LayerMask::all();
    bool canPush = false;
    float strength = 1.1f;

    void onControllerHit(const engine::ControllerHit& hit) override;
};

} // namespace Vellmora
