// The timed sequences of items: sleeping in the bed and the old paper falling apart.
#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/core/hud_notices.h"
#include "game/core/play_suspension.h"
#include "game/environment/day_night_manager.h"
#include "game/world/item_script.h"
#include "game/world/item_user.h"
#include "game/world/object_status_tracker.h"

namespace Vellmora {

namespace {

void playOnBlinkOverlay(const char* clip) {
    if (HudNotices* hud = HudNotices::Get()) hud->PlayEyelids(clip);
}

} // namespace

// Takes 4.5 seconds of waiting: 2 while the first clip plays, then the effects of the night, then
// 2.5 for the blink. The suspension taken at the start must be given back under the same reason at
// the end.
engine::Routine ItemScript::SleepNow() {
    PlaySuspension::SuspendFor(SuspendReason::Sleep);
    playOnBlinkOverlay("GotoSleep");
    co_await engine::Wait(2.0);

    // The player and the clock are fetched after the wait, not held across it, as they may have
    // gone meanwhile.
    if (ItemUser* player = ItemUser::Get()) player->Heal();
    if (DayNightManager* clock = DayNightManager::Instance.get()) clock->Sleep();
    if (ItemUser* player = ItemUser::Get()) player->Rest();
    playOnBlinkOverlay("Blink");
    co_await engine::Wait(2.5);

    PlaySuspension::ResumeFrom(SuspendReason::Sleep);
}

// Plays the animations, lets the paper drop after 1.1 seconds and deals with its removal 2 seconds
// later.
engine::Routine ItemScript::OldPaperAnimate() {
    for (engine::Animation* anim : gameObject().getComponentsInChildren<engine::Animation>())
        anim->play();
    co_await engine::Wait(1.1);

    if (engine::Rigidbody* body = getComponent<engine::Rigidbody>()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
        // Frozen axes would hold the body in place even with gravity on.
        body->setConstraints(engine::RigidbodyConstraints::None);
    }
    if (engine::Transform* second = transform().child(1)) second->gameObject().setActive(false);
    co_await engine::Wait(2.0);

    if (ObjectStatusTracker* tracker = getComponent<ObjectStatusTracker>())
        tracker->DestroyObjectForever();
}

} // namespace Vellmora
