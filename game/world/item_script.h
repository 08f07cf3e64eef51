#pragma once
// The interactable-object component every targetable object carries: what kind of
// thing it is, the verb the prompt offers, its name, the hand it needs and an
// optional wired event. Interact() dispatches by kind to the component that handles
// the kind; the bed, repair and cleaning jobs, money bags and old papers are handled
// here. An open bin also swallows thrown boxes through this component.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/game_enums.h"
#include "game/core/hand_type.h"
#include "game/engine_types.h"
#include "game/world/item_types.h"

namespace Vellmora {

class ItemScript : public engine::Component {
public:
    ItemType itemType = ItemType::Door;
    std::string Name;
    InteractionType interactionType = InteractionType::Grab;
    engine::Event<> eventToInvokeWhenInteract;
    Hand_Type NeededHandType = Hand_Type::Any;
    bool isInteracted = false;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::ui::Image> imageToFill;
    float lastTime = 0;

    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;

    void Interact();
    void UpdateSprite();
    void ActivateCollidersAndRigidbody();
    void DeactivateCollidersAndRigidbody();

    /// Removes a saved one-time object for good when it is tracked, else destroys it.
    static void DestroyTrackedOrPlain(engine::GameObject& object);

    /// The job's progress, 1 = untouched, 0 = done, kept within [0, 1]. The item keeps
    /// it itself and mirrors it into `imageToFill` when there is one, so that a job
    /// whose fill image is missing can still be finished.
    float FillAmount() const { return fill_; }
    void SetFillAmount(float value);
    /// Shows or hides the fill image's object.
    void ShowFill(bool shown);
    /// The bed's sleeping sequence is running.
    bool IsSleeping() const;

private:
    engine::Routine SleepNow();
    engine::Routine OldPaperAnimate();

    /// A routine handle that a template copy does not inherit.
    struct OwnRoutine {
        engine::RoutineHandle handle;
        OwnRoutine() = default;
        OwnRoutine(const OwnRoutine&) {}
        OwnRoutine& operator=(const OwnRoutine&) { return *this; }
    };

    float fill_ = 1;
    OwnRoutine sleeping_;
};

/// Next to the ItemScript of a hold-to-maintain job: the number of steps it takes.
class ItemToMaintainScript : public engine::Component {
public:
    float durationForMaintain = 4;
};

/// Next to a money bag's ItemScript: what it pays. Only the amount is used: a money
/// bag always pays money.
class GainScript : public engine::Component {
public:
    CollactableType type = CollactableType::Money;
    int amount = 0;
};

} // namespace Vellmora
