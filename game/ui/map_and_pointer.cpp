#include "game/ui/map_and_pointer.h"

namespace Vellmora {

void Minimap::onLateUpdate() {} // unbuilt
void Minimap::Click_ZoomIn() {} // unbuilt
void Minimap::Click_ZoomOut() {} // unbuilt
void TargetPointer::onAwake() {} // unbuilt
void TargetPointer::onStart() {} // unbuilt
void TargetPointer::onOverlay() {} // unbuilt
void TargetPointer::onDestroy() {} // unbuilt
engine::Vec2 TargetPointer::ProjectToEdge(float, float) const { return {}; } // unbuilt
float TargetPointer::CalculateAngle(float, float, float, float) { return {}; } // unbuilt
void TargetPointer::Setup() {} // unbuilt

} // namespace Vellmora
