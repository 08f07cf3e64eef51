#pragma once
// Small builders on top of the widget toolkit that the menu and the HUD share, so
// that both read as one game: labels placed in one call, full-screen backdrops,
// cards with a title, icon images.
#include <string>

#include "content/ui/palette.h"
#include "engine/ui/ui_factory.h"

namespace Vellmora::content::ui {

/// A text placed at `pos` from the parent's point `anchor`, `box` canvas units big.
engine::ui::Text& label(engine::Transform& parent, std::string name, std::string text, float size,
                        engine::ui::TextAnchor align, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 box, bool bold = false);
/// A full-screen dimming layer that also catches the pointer (nothing behind reacts).
engine::ui::Image& backdrop(engine::Transform& parent, std::string name,
                            engine::Color color = palette::kBackdrop);
/// A centred card with a bold title in its top-left corner.
engine::ui::Image& card(engine::Transform& parent, std::string name, std::string title,
                        engine::Vec2 size);
/// A tinted picture that lets the pointer through.
engine::ui::Image& icon(engine::Transform& parent, std::string name, engine::SpritePtr sprite,
                        engine::Color tint, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size);
/// Thin line across a card between rows.
engine::ui::Image& divider(engine::Transform& parent, std::string name, float y, float inset);
/// Places a widget through its RectTransform (see RectTransform::place).
void place(engine::Component& widget, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);

} // namespace Vellmora::content::ui
