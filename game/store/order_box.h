#pragma once
// A delivered box of products: carried in front of the camera, stocked from onto
// shelves one product at a time, removed with its record when empty.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"
#include "game/world/item_handler.h"

namespace Vellmora {

class ArrayableArea;

class OrderBox : public engine::Component, public ItemHandler {
public:
    bool isHolding = false;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Vec3 initialSize{1, 1, 1};
    engine::Ref<engine::GameObject> sellableObjectTemplate;
    engine::Ref<ArrayableArea> arrayableArea;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::SpriteRenderer> spriteProduct;
    engine::Ref<engine::TextMesh> textCount;

    void onStart() override;
    void Interact();
    void OnInteract(ItemScript&) override { Interact(); }
    bool FiresItemEvent() const override { return true; }
    engine::Routine CheckTheSlots(float time);
    engine::Routine SavetoSystemNewLocation();

    int OccupiedSlots() const;

private:
    void Release(bool animateAndSave);
};

} // namespace Vellmora
