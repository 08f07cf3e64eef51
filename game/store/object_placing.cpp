#include "game/store/object_placing.h"
#include "game/core/unbuilt.h"

namespace Vellmora {

void ObjectPlacing::onStart() {
    Unbuilt::Reached("ObjectPlacing::onStart");
} // unbuilt
void ObjectPlacing::onUpdate() {
    Unbuilt::Reached("ObjectPlacing::onUpdate");
} // unbuilt
void ObjectPlacing::onDisable() {
    Unbuilt::Reached("ObjectPlacing::onDisable");
} // unbuilt
void ObjectPlacing::onDestroy() {
    Unbuilt::Reached("ObjectPlacing::onDestroy");
} // unbuilt
void ObjectPlacing::onTriggerEnter(engine::Collider&) {
    Unbuilt::Reached("ObjectPlacing::onTriggerEnter");
} // unbuilt
void ObjectPlacing::onTriggerStay(engine::Collider&) {
    Unbuilt::Reached("ObjectPlacing::onTriggerStay");
} // unbuilt
void ObjectPlacing::onTriggerExit(engine::Collider&) {
    Unbuilt::Reached("ObjectPlacing::onTriggerExit");
} // unbuilt
void ObjectPlacing::MakeRed() {
    Unbuilt::Reached("ObjectPlacing::MakeRed");
} // unbuilt

} // namespace Vellmora
