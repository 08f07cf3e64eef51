#pragma once
// A delivered box of products: carried in front of the camera, stocked from onto
// shelves one product at a time, thrown when put down, removed with its record when
// empty.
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
    engine::Ref<engine::GameObject> sellableObjectTemplate; ///< none: an empty box
    engine::Ref<ArrayableArea> arrayableArea;
    engine::Ref<engine::Animation> animation; ///< plays "Open" (the lid)
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::SpriteRenderer> spriteProduct;
    engine::Ref<engine::TextMesh> textCount;

    void onStart() override;
    /// Picks the box up, or puts the carried box down by throwing it.
    void Interact();
    void OnInteract(ItemScript&) override { Interact(); }
    bool FiresItemEvent() const override { return true; }
    /// After `time` seconds: shows how many products are left, or, with none left,
    /// deletes the box's record and removes it (out of the hands first).
    engine::Routine CheckTheSlots(float time);
    /// Two seconds after a throw: the box's record moves to where it lies.
    engine::Routine SavetoSystemNewLocation();

    int OccupiedSlots() const;

private:
    void PickUp();
    /// Lets go of the carried box and throws it; `putDown` also closes the lid and
    /// saves where it lands.
    void Release(bool putDown);
};

} // namespace Vellmora
