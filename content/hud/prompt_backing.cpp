/*
 * Fits the card to the prompt on every late update and seats the glyph and the words inside it in
 * one row. Visibility is settled first, then the sizes are measured, then the rects are placed. No
 * layout is remembered between frames, so a changed text or a switched glyph is picked up without
 * a call from outside.
 */
#include "content/hud/prompt_backing.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Vellmora::content::hud {

namespace {

engine::ui::RectTransform* rectOf(const engine::Component& c) {
    return c.getComponent<engine::ui::RectTransform>();
}

} // namespace

void PromptBacking::onLateUpdate() {
    engine::ui::Text* t = text.get();
    engine::ui::Image* card = backing.get();
    if (!t || !card) return;
    const bool shown = t->gameObject().activeSelf() && !t->text.empty();
    if (card->gameObject().activeSelf() != shown) card->gameObject().setActive(shown);
    if (!shown) return;

    engine::ui::RectTransform* glyph = nullptr;
    for (const auto& g : glyphs)
        if (engine::GameObject* go = g.get(); go && go->activeSelf()) {
            glyph = go->getComponent<engine::ui::RectTransform>();
            break;
        }
    const engine::Vec2 glyphSize = glyph ? glyph->sizeDelta : engine::Vec2{0, 0};
    const float lead = glyph ? glyphSize.x + glyphGap : 0.0f;

    // A little slack: the measured width is the glyphs' advance, the drawn one may
    // reach a pixel further.
    const engine::Vec2 words = t->preferredSize(maxTextWidth) + engine::Vec2{4, 0};
    const float inner = std::max(words.y, glyphSize.y);
    // With words 200 by 30, slack included, a 48-square glyph and the default spacing, the card is
    // 56 + 66 + 200 = 322 wide and 28 + 48 = 76 high. The glyph then starts at -133 and the words
    // at -67, ending at 133, 28 short of the edge.
    const engine::Vec2 size{padding.x * 2 + lead + words.x, padding.y * 2 + inner};

    if (auto* rt = rectOf(*card)) rt->place({0.5f, 1}, {0, 0}, size);
    const float left = -size.x * 0.5f + padding.x;
    const float middle = -size.y * 0.5f;
    if (glyph) {
        glyph->anchorMin = glyph->anchorMax = {0.5f, 1};
        glyph->pivot = {0, 0.5f};
        glyph->anchoredPosition = {left, middle};
    }
    if (auto* rt = rectOf(*t)) {
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0, 0.5f};
        rt->anchoredPosition = {left + lead, middle};
        rt->sizeDelta = words;
    }
}

} // namespace Vellmora::content::hud
