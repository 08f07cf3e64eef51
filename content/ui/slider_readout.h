#pragma once
// Shows a slider's value next to it ("1.2x"), however the value was set.
#include "engine/core/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Vellmora::content::ui {

class SliderReadout : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> text;

    void onUpdate() override;

private:
    float shown_ = -1.0f;
};

} // namespace Vellmora::content::ui
