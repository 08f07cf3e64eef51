#pragma once
// The first-person hands: empty, a hammer or a broom; animates the tool with its
// sound when the player works.
#include "engine/core/component.h"
#include "game/core/hand_type.h"
#include "game/engine_types.h"
#include "game/store/build_hands.h"
#include "game/world/item_types.h"

namespace Vellmora {

class FPSHandRotator : public engine::Component, public BuildHands {
public:
    static inline engine::Ref<FPSHandRotator> Instance;
    engine::Ref<engine::GameObject> Hands_Parent;
    engine::Ref<engine::GameObject> Hammer;
    engine::Ref<engine::GameObject> Broom;
    /// The empty hands, shown only while no tool is held (a tool comes with the hand
    /// that holds it). Optional: a rig without it shows its tools alone.
    engine::Ref<engine::GameObject> Hands_Free;
    Hand_Type Current_HandType = Hand_Type::Free;

    void onAwake() override;
    void onDestroy() override;

    void Switch_Hand(Hand_Type hand_Type) override;
    /// Waits `second` seconds, then switches; the caller starts it.
    engine::Routine Switch_Hand_InTime(Hand_Type hand_Type, float second);
    void AnimateHand(InteractionType type) override;
    void SwitchHandAfter(Hand_Type hand, float seconds) override;
    void Hide_HandParent();
    void Show_HandParent();

    /// The current hand, `Free` when there are no hands in the scene.
    static Hand_Type CurrentHand();
};

} // namespace Vellmora
