/*
 * Shows the tool that belongs to the current hand type and plays its swing and sound. Immediate,
 * delayed and hiding changes all pass through Switch_Hand, which keeps Current_HandType and the
 * visible objects together. AnimateHand then acts only if the interaction suits the tool in hand.
 */
#include "game/player/fps_hand_rotator.h"

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "game/sound/audio_manager.h"

namespace Vellmora {

namespace {

// An unset reference is skipped, so a tool may be left unassigned.
void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.get()) g->setActive(shown);
}

/// Starts the tool's default clip unless it is still running.
void swing(const engine::Ref<engine::GameObject>& tool) {
    engine::GameObject* g = tool.get();
    if (!g) return;
    engine::Animation* anim = g->getComponent<engine::Animation>();
    if (anim && !anim->isPlaying()) anim->play();
}

} // namespace

void FPSHandRotator::onAwake() {
    Instance = this;
    Published<BuildHands>::Publish(*this);
}

void FPSHandRotator::onDestroy() {
    // Another instance may have taken over since; only the current one clears the reference.
    if (Instance == this) Instance = nullptr;
    Published<BuildHands>::Withdraw(*this);
}

void FPSHandRotator::Switch_Hand(Hand_Type hand_Type) {
    // Switching to the hand already held must not flicker the tool.
    if (hand_Type == Current_HandType) return;
    // Both tools go first, so no earlier tool stays visible beside the new one.
    setShown(Hammer, false);
    setShown(Broom, false);
    Current_HandType = hand_Type;
    if (hand_Type == Hand_Type::Clean) setShown(Broom, true);
    if (hand_Type == Hand_Type::Build) setShown(Hammer, true);
    setShown(Hands_Free, hand_Type == Hand_Type::Free || hand_Type == Hand_Type::Any);
}

engine::Routine FPSHandRotator::Switch_Hand_InTime(Hand_Type hand_Type, float second) {
    // The hand is compared after the wait, not before. Nothing cancels a pending switch, so of two
    // overlapping ones the one that ends last decides.
    co_await engine::Wait(second);
    Switch_Hand(hand_Type);
}

void FPSHandRotator::SwitchHandAfter(Hand_Type hand, float seconds) {
    startRoutine(Switch_Hand_InTime(hand, seconds));
}

void FPSHandRotator::AnimateHand(InteractionType type) {
    AudioManager* audio = AudioManager::Instance.get();
    if (Current_HandType == Hand_Type::Clean && type == InteractionType::Clean) {
        swing(Broom);
        // The sound is requested on every call, even while a running swing is left to finish.
        if (audio) audio->Play_Audio_Cleaning();
    } else if (Current_HandType == Hand_Type::Build &&
               (type == InteractionType::Build || type == InteractionType::None)) {
        swing(Hammer);
        if (audio) audio->Play_Audio_Building();
    }
}

void FPSHandRotator::Hide_HandParent() {
    // This returns early if the hand is already free, so the objects are set again below whatever
    // state they were in.
    Switch_Hand(Hand_Type::Free);
    setShown(Hammer, false);
    setShown(Broom, false);
    setShown(Hands_Free, true);
    setShown(Hands_Parent, false);
}

void FPSHandRotator::Show_HandParent() {
    setShown(Hands_Parent, true);
}

Hand_Type FPSHandRotator::CurrentHand() {
    const FPSHandRotator* hands = Instance.get();
    // Callers get Free when no rotator exists, the same as with empty hands.
    return hands ? hands->Current_HandType : Hand_Type::Free;
}

} // namespace Vellmora
