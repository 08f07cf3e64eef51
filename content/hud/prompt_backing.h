#pragma once
// The dark rounded card behind a prompt: it fits the prompt's text and the key or
// button glyph before it, and hides while the text is empty or hidden, so that the words read
// the same over a cream sign, a white wall or the night sky.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Vellmora::content::hud {

class PromptBacking : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Image> backing;
    /// The glyphs that may stand before the text; the HUD shows at most one at a time.
    std::vector<engine::Ref<engine::GameObject>> glyphs;
    /// Canvas units; longer lines wrap.
    float maxTextWidth = 1000;
    engine::Vec2 padding{28, 14};
    float glyphGap = 18;

    /// Lays the card out under this object's top centre (its pivot).
    void onLateUpdate() override;
};

} // namespace Vellmora::content::hud
