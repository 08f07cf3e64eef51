#include "game/world/props.h"

namespace Vellmora {

void DoorScript::onStart() {} // unbuilt
void DoorScript::TryToOpen() {} // unbuilt
void BinScript::onTriggerEnter(engine::Collider&) {} // unbuilt
void BinScript::onTriggerExit(engine::Collider&) {} // unbuilt
void BoxScript::onStart() {} // unbuilt
void BoxScript::Interact() {} // unbuilt
void ShakableObject::onAwake() {} // unbuilt
void ShakableObject::onUpdate() {} // unbuilt
void ShakableObject::Shake() {} // unbuilt
void BasicRigidBodyPush::onControllerHit(const engine::ControllerHit&) {} // unbuilt

} // namespace Vellmora
