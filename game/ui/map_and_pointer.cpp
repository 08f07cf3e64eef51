/*
 * Every method of the two components here passes its own qualified name to Unbuilt::Reached and
 * touches no field. The two that must return something then give a default value: an empty-braced
 * Vec2 from ProjectToEdge and 0 from CalculateAngle. Their parameters are unnamed because they are
 * not read.
 */
#include "game/ui/map_and_pointer.h"
#include "game/core/unbuilt.h"

namespace Vellmora {

void Minimap::onLateUpdate() {
    Unbuilt::Reached("Minimap::onLateUpdate");
} // unbuilt
void Minimap::Click_ZoomIn() {
    Unbuilt::Reached("Minimap::Click_ZoomIn");
} // unbuilt
void Minimap::Click_ZoomOut() {
    Unbuilt::Reached("Minimap::Click_ZoomOut");
} // unbuilt
void TargetPointer::onAwake() {
    Unbuilt::Reached("TargetPointer::onAwake");
} // unbuilt
void TargetPointer::onStart() {
    Unbuilt::Reached("TargetPointer::onStart");
} // unbuilt
void TargetPointer::onOverlay() {
    Unbuilt::Reached("TargetPointer::onOverlay");
} // unbuilt
void TargetPointer::onDestroy() {
    Unbuilt::Reached("TargetPointer::onDestroy");
} // unbuilt
engine::Vec2 TargetPointer::ProjectToEdge(float, float) const {
    Unbuilt::Reached("TargetPointer::ProjectToEdge");
    return {};
} // unbuilt
float TargetPointer::CalculateAngle(float, float, float, float) {
    Unbuilt::Reached("TargetPointer::CalculateAngle");
    return {};
} // unbuilt
void TargetPointer::Setup() {
    Unbuilt::Reached("TargetPointer::Setup");
} // unbuilt

} // namespace Vellmora
