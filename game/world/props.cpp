/*
 * Gives the world's props their behaviour: doors, bins, loose boxes, wobbling objects and bodies
 * pushed by walking into them. Doors and bins flip isOpened and make animation and sound follow
 * it. A box alternates between hanging from the player and being thrown, and keeps its isHolding
 * in step with the player's own flag. Animations and sounds are optional: where one is missing,
 * the state still changes.
 */
#include "game/world/props.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/controller_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/sound/audio_manager.h"
#include "game/world/item_user.h"

namespace Vellmora {

namespace {

AudioManager* audio() {
    return AudioManager::Instance.get();
}

} // namespace

// ---- doors ----

void DoorScript::onStart() {
    if (!animation) animation = getComponent<engine::Animation>();
}

void DoorScript::TryToOpen() {
    const float now = engine::Time::time();
    // Tries within a second of the last accepted one are dropped, so the door cannot be flipped
    // back at once: after one at 5.0 the next must come later than 6.0.
    if (now <= LastTimeTry + 1) return;
    LastTimeTry = now;

    engine::Animation* anim = animation.get();
    engine::AnimationState* clip = anim ? anim->state("DoorOpen") : nullptr;
    if (isOpened) {
        isOpened = false;
        if (AudioManager* a = audio()) a->Play_Door_Close();
        if (clip) {
            // Closing is the opening clip run backwards, from its end at speed -1. That is why the
            // opening branch sets both time and speed again.
            clip->setTime(clip->length());
            clip->setSpeed(-1);
            anim->play("DoorOpen");
        }
        // A closed door is solid and stands as a navigation obstacle; an open one is neither, its
        // collider being only a trigger.
        if (engine::NavMeshObstacle* o = navmeshObstacle.get()) o->setEnabled(true);
        if (engine::Collider* c = collider.get()) c->setIsTrigger(false);
    } else {
        if (clip) {
            clip->setTime(0);
            clip->setSpeed(1);
            anim->play("DoorOpen");
        }
        isOpened = true;
        if (engine::NavMeshObstacle* o = navmeshObstacle.get()) o->setEnabled(false);
        if (engine::Collider* c = collider.get()) c->setIsTrigger(true);
        if (AudioManager* a = audio()) a->Play_Door_Wooden_Open();
    }
}

// ---- bins ----

void BinScript::onTriggerEnter(engine::Collider& other) {
    // The flag keeps a second collider of the player from replaying the animation and the sound.
    // ItemScript::onTriggerEnter reads it too before it swallows a box.
    if (isOpened || !other.gameObject().compareTag("Player")) return;
    isOpened = true;
    if (engine::Animation* anim = animation.get()) anim->play("BinOpeningAnim");
    if (AudioManager* a = audio()) a->Play_Audio_BinOpen();
}

void BinScript::onTriggerExit(engine::Collider& other) {
    if (!isOpened || !other.gameObject().compareTag("Player")) return;
    // The player's colliders pause for a moment when a box is thrown; that is not the
    // player walking away, and closing then would shut the lid on the box in flight.
    if (!other.isActiveAndEnabled()) return;
    isOpened = false;
    if (engine::Animation* anim = animation.get()) anim->play("BinClosingAnim");
    if (AudioManager* a = audio()) a->Play_Audio_BinClose();
}

// ---- loose boxes ----

void BoxScript::onStart() {
    rigidbody = getComponent<engine::Rigidbody>();
    initialSize = transform().localScale();
}

void BoxScript::Interact() {
    ItemUser* player = ItemUser::Get();
    if (!player) return;
    engine::Rigidbody* body = rigidbody.get();
    engine::BoxCollider* box = getComponent<engine::BoxCollider>();
    engine::Transform& t = transform();
    if (!isHolding) {
        // The player carries one box at a time, so a second one stays where it is.
        if (player->IsHoldingBox()) return;
        engine::GameObject* anchor = player->CarryAnchor();
        if (!anchor) return;
        // What it was picked up at is what it gets back when thrown.
        initialSize = t.localScale();
        isHolding = true;
        t.setLocalScale({0.5f, 0.5f, 0.5f});
        player->SetHoldingBox(true);
        if (body) {
            // A kinematic body is not moved by physics, so the box stays with the anchor it is
            // about to be parented to.
            body->setIsKinematic(true);
            body->setUseGravity(false);
        }
        t.setParent(&anchor->transform());
        if (box) box->setEnabled(false);
        // Rotation and position are relative to the parent, so they are set after setParent: the
        // box hangs 0.5 below and 0.4 in front of the anchor.
        t.setLocalRotation(engine::Quat::identity());
        t.setLocalPosition({0, -0.5f, 0.4f});
        player->FreeHands();
    } else {
        if (!player->IsHoldingBox()) return;
        isHolding = false;
        player->SetHoldingBox(false);
        // Detached first, so that the scale it gets back is its own and not one under
        // the camera.
        const engine::Vec3 throwDir = t.forward() + t.up();
        t.setParent(nullptr);
        t.setLocalScale(initialSize);
        if (body) body->setIsKinematic(false);
        if (box) box->setEnabled(true);
        if (body) body->setUseGravity(true);
        player->AfterThrow();
        // Forward plus up points 45 degrees above the way the box faced and is about 1.41 long,
        // which makes an impulse of about 4.2. The body had to stop being kinematic first, since a
        // kinematic one ignores forces.
        if (body) body->addForce(throwDir * 3.0f, engine::ForceMode::Impulse);
    }
    if (AudioManager* a = audio()) a->Play_Item_Grab();
}

// ---- wobble ----

void ShakableObject::onAwake() {
    // The wobble is measured from this point and not from the last position, so it cannot drift.
    startingPos = transform().position();
}

void ShakableObject::onUpdate() {
    if (amount == 0) return;
    const float s = std::sin(engine::Time::time() * speed);
    transform().setPosition(startingPos + engine::Vec3{amount * s, amount * s * 0.5f, amount * s});
    // Each update takes off 2.5 percent: 0.1 becomes 0.0975, then about 0.0951.
    amount -= amount * 0.025f;
}

void ShakableObject::Shake() {
    // The sign decides which way the swing starts. A new shake replaces what is left of the last
    // one instead of adding to it.
    amount = engine::Random::range(0, 2) == 0 ? 0.1f : -0.1f;
}

// ---- body push ----

void BasicRigidBodyPush::onControllerHit(const engine::ControllerHit& hit) {
    if (!canPush || !hit.collider) return;
    engine::Rigidbody* body = hit.rigidbody();
    if (!body || body->isKinematic()) return;
    if (!pushLayers.contains(body->gameObject().layer())) return;
    // Something stood on is not pushed.
    if (hit.moveDirection.y < -0.3f) return;
    // The vertical part is dropped, so a push moves things sideways and neither lifts them nor
    // presses them down.
    const engine::Vec3 push{hit.moveDirection.x, 0, hit.moveDirection.z};
    body->addForce(push * strength, engine::ForceMode::Impulse);
}

} // namespace Vellmora
