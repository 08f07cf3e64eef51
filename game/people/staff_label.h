#pragma once
// The words above a staff member's head: its name and what it is doing, or why it
// stands idle, turned towards the camera so that they read from anywhere.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"
#include "game/people/staff_status.h"

namespace Vellmora {

/// On the staff character, next to its controller (a StaffMember).
class StaffStatusLabel : public engine::Component {
public:
    /// World text on a child object above the head.
    engine::Ref<engine::TextMesh> text;
    engine::Color workingColor = engine::Color::white();
    engine::Color idleColor = engine::Color::rgb8(255, 196, 84);

    void onEnable() override;
    void onLateUpdate() override;

private:
    void Show(const StaffMember& member);

    StaffActivity shown_ = StaffActivity::GettingReady;
    bool fresh_ = false;
};

} // namespace Vellmora
