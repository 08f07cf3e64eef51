#include "game/store/object_placing.h"

namespace Vellmora {

void ObjectPlacing::onStart() {} // unbuilt
void ObjectPlacing::onUpdate() {} // unbuilt
void ObjectPlacing::onDisable() {} // unbuilt
void ObjectPlacing::onDestroy() {} // unbuilt
void ObjectPlacing::onTriggerEnter(engine::Collider&) {} // unbuilt
void ObjectPlacing::onTriggerStay(engine::Collider&) {} // unbuilt
void ObjectPlacing::onTriggerExit(engine::Collider&) {} // unbuilt
void ObjectPlacing::MakeRed() {} // unbuilt

} // namespace Vellmora
