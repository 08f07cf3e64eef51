/*
 * Keeps a world text in step with the staff member on the same object and turns it to the main
 * camera on every late update. The words are rebuilt only after enabling or when the activity
 * differs from the one shown.
 */
#include "game/people/staff_label.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"

namespace Vellmora {

void StaffStatusLabel::onEnable() {
    fresh_ = false; // hired again: say it anew
}

void StaffStatusLabel::onLateUpdate() {
    engine::TextMesh* words = text.get();
    if (!words) return;
    if (const StaffMember* member = getComponent<StaffMember>())
        if (!fresh_ || member->Activity() != shown_) Show(*member);

    // Upright, facing the camera: world text reads along its object's +z.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = words->transform();
    engine::Vec3 away = t.position() - camera->transform().position();
    // Without the height difference the text stays upright; a camera straight above or below
    // leaves no direction, and the last rotation stands.
    away.y = 0;
    if (away.sqrLength() > 1e-6f) t.setRotation(engine::Quat::lookRotation(away));
}

void StaffStatusLabel::Show(const StaffMember& member) {
    shown_ = member.Activity();
    fresh_ = true;
    engine::TextMesh& words = *text;
    std::string line = member.DisplayName();
    if (!line.empty()) line += '\n';
    line += ActivityText(shown_);
    words.setText(std::move(line));
    words.color = IsIdle(shown_) ? idleColor : workingColor;
}

} // namespace Vellmora
