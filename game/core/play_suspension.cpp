/*
 * Keeps the open reasons as a set of bits and works out from them what play allows. Suspend and
 * Resume note the freedom before the change, flip one bit and hand the old state to apply, which
 * computes the new one, sets the pointer and passes both to each PlayParticipant in the active
 * scene. As the freedom is computed afresh and never stored, panels may close in any order.
 */
#include "game/core/play_suspension.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/core/advanced_game_manager.h"

namespace Vellmora {

namespace {

std::size_t bit(SuspendReason r) {
    return static_cast<std::size_t>(r);
}

// Without a manager the keyboard scheme is assumed, so the pointer can still be locked.
bool keyboardScheme() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return !gm || gm->controllerType == ControllerType::PC;
}

} // namespace

PlaySuspension* PlaySuspension::Get() {
    if (PlaySuspension* own = Instance.get()) return own;
    engine::Scene* scene = engine::Scenes::active();
    if (!scene) return nullptr;
    PlaySuspension& made = scene->createObject("PlaySuspension").addComponent<PlaySuspension>();
    // Set here as well as in onAwake, so the next Get finds this object even if it has not woken
    // yet.
    Instance = &made;
    return &made;
}

void PlaySuspension::SuspendFor(SuspendReason reason) {
    if (PlaySuspension* s = Get()) s->Suspend(reason);
}

void PlaySuspension::ResumeFrom(SuspendReason reason) {
    if (PlaySuspension* s = Get()) s->Resume(reason);
}

void PlaySuspension::onAwake() {
    Instance = this;
}

void PlaySuspension::onDestroy() {
    // Another instance may have taken over Instance by now, and its reference must survive this
    // one's end.
    if (Instance.get() == this) Instance = nullptr;
}

// A reason without a case of its own ends at the last return, which stops everything and frees the
// pointer.
PlayFreedom PlaySuspension::Stops(SuspendReason reason) {
    switch (reason) {
    case SuspendReason::Sleep:
        return {.control = false, .look = false, .pointerLocked = true};
    case SuspendReason::Note:
        return {.control = false, .look = true, .pointerLocked = true};
    case SuspendReason::Pause:
    case SuspendReason::Map:
    case SuspendReason::SellerShop:
    case SuspendReason::ToolPanel:
    case SuspendReason::ShopName:
    case SuspendReason::Count:
        break;
    }
    return {.control = false, .look = false, .pointerLocked = false};
}

Mode PlaySuspension::ModeOf(SuspendReason reason) {
    switch (reason) {
    case SuspendReason::SellerShop:
        return Mode::InSellerList;
    case SuspendReason::ToolPanel:
        return Mode::InMechanicSelecting;
    default:
        return Mode::Free;
    }
}

bool PlaySuspension::IsSuspendedFor(SuspendReason reason) const {
    return open_.test(bit(reason));
}

// A freedom holds only if every open reason leaves it. With Note and Pause open all three are off;
// closing Pause brings back look and the locked pointer, while control waits for Note to close.
PlayFreedom PlaySuspension::Freedom() const {
    PlayFreedom f;
    for (std::size_t i = 0; i < open_.size(); ++i) {
        if (!open_.test(i)) continue;
        const PlayFreedom stop = Stops(static_cast<SuspendReason>(i));
        f.control = f.control && stop.control;
        f.look = f.look && stop.look;
        f.pointerLocked = f.pointerLocked && stop.pointerLocked;
    }
    return f;
}

void PlaySuspension::Suspend(SuspendReason reason) {
    // Count is the size of the bitset, so testing its bit would throw std::out_of_range.
    if (reason == SuspendReason::Count) return;
    const Mode mode = ModeOf(reason);
    // Done before the check for a repeat, so asking again for an open panel sets its mode once
    // more. Reasons that map to Free leave the current mode as it is.
    if (mode != Mode::Free)
        if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get()) gm->CurrentMode = mode;
    if (open_.test(bit(reason))) return;
    const PlayFreedom before = Freedom();
    open_.set(bit(reason));
    apply(before);
}

void PlaySuspension::Resume(SuspendReason reason) {
    if (reason == SuspendReason::Count) return;
    // Closing a panel that holds a mode goes back to walking, even when the panel was
    // opened some other way; a mode that moved on to work no panel holds (placing a
    // fitting, carrying an order box) is left alone.
    if (ModeOf(reason) != Mode::Free)
        if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
            if (gm->CurrentMode == Mode::InSellerList ||
                gm->CurrentMode == Mode::InMechanicSelecting)
                gm->CurrentMode = Mode::Free;
    // A reason that is not open changes no freedom, so the participants are not called.
    if (!open_.test(bit(reason))) return;
    const PlayFreedom before = Freedom();
    open_.reset(bit(reason));
    apply(before);
}

void PlaySuspension::Apply() {
    // Passes the current freedom as the earlier one, so participants receive two equal states.
    apply(Freedom());
}

void PlaySuspension::setPointer(bool locked) {
    engine::Input::setCursorLock(locked ? engine::CursorLockMode::Locked
                                        : engine::CursorLockMode::Confined);
    engine::Input::setCursorVisible(!locked);
}

// Must run after the bit has changed, since the new state is read from the set here. Participants
// are looked up on each call, so one added to the scene later is reached by the next change.
void PlaySuspension::apply(const PlayFreedom& before) {
    const PlayFreedom now = Freedom();
    // On a touch screen the pointer is the finger: it is never locked.
    setPointer(keyboardScheme() && now.pointerLocked);
    if (engine::Scene* scene = engine::Scenes::active())
        for (PlayParticipant* part : scene->findObjectsOfType<PlayParticipant>(true))
            part->ApplyPlayFreedom(now, before);
}

} // namespace Vellmora
