#pragma once
// A line of the tool panel's staff section: what the hired cashier or cleaner is doing,
// or why it stands idle; "Not hired" while nobody is.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"

namespace Vellmora {

enum class StaffRole { Cashier, Cleaner };

class StaffStatusText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    StaffRole role = StaffRole::Cashier;
    engine::Color workingColor = engine::Color::white();
    engine::Color idleColor = engine::Color::rgb8(255, 196, 84);
    engine::Color notHiredColor = engine::Color::rgb8(150, 150, 150);

    void onUpdate() override;
};

} // namespace Vellmora
