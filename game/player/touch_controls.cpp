#include "game/player/touch_controls.h"

namespace Vellmora {

void SimpleJoystick::onAwake() {} // unbuilt
void SimpleJoystick::onDestroy() {} // unbuilt
void SimpleJoystick::onPointerDown(const engine::ui::PointerEventData&) {} // unbuilt
void SimpleJoystick::onDrag(const engine::ui::PointerEventData&) {} // unbuilt
void SimpleJoystick::onPointerUp(const engine::ui::PointerEventData&) {} // unbuilt
void SimpleJoystick::Hide(bool) {} // unbuilt
void Touchpad::onAwake() {} // unbuilt
void Touchpad::onUpdate() {} // unbuilt
void Touchpad::onDestroy() {} // unbuilt
void Touchpad::onPointerDown(const engine::ui::PointerEventData&) {} // unbuilt
void Touchpad::onDrag(const engine::ui::PointerEventData&) {} // unbuilt
void Touchpad::onPointerUp(const engine::ui::PointerEventData&) {} // unbuilt
void VirtualButton::Press() {} // unbuilt
void VirtualButton::Release() {} // unbuilt
bool VirtualButton::GetButtonDown() const { return {}; } // unbuilt
bool VirtualButton::GetButtonUp() const { return {}; } // unbuilt

} // namespace Vellmora
