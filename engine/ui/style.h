#pragma once
// The widget look shared by every panel: a palette of colours by role and one set of
// sizes, so that panels built by different parts of a game read as one.
//
// The engine's palette is a plain one; a game sets its own on the engine it runs on
// (setPalette) before it builds its widgets, which take their default colours from
// the palette when they are made and draw their outlines and shadows with it. Each
// engine starts with the plain palette. Sizes are canvas units at the 1920x1080
// reference resolution.
#include "engine/math/vec.h"

namespace engine {
class Engine;
}

namespace engine::ui {

/// Colours by the role they play in a widget.
struct Palette {
    Color backdrop = Color::rgb8(0, 0, 0, 140); ///< dims the world behind menus
    Color panel = Color::rgb8(38, 40, 44, 240);
    Color panelBorder = Color::rgb8(255, 255, 255, 26);
    Color surface = Color::rgb8(56, 58, 64);       ///< a control's face
    Color surfaceRaised = Color::rgb8(72, 75, 82); ///< a secondary button
    Color track = Color::rgb8(22, 23, 26);         ///< behind sliders, bars and text boxes
    Color accent = Color::rgb8(74, 136, 226);      ///< primary actions, focus, "on"
    Color accentDark = Color::rgb8(52, 102, 180);
    Color secondary = Color::rgb8(136, 142, 152);
    Color danger = Color::rgb8(214, 72, 62); ///< destructive actions
    Color success = Color::rgb8(76, 172, 96);
    Color text = Color::rgb8(238, 238, 238);
    Color textMuted = Color::rgb8(160, 162, 168);
    Color textOnAccent = Color::rgb8(255, 255, 255);
    Color shadow = Color::rgb8(0, 0, 0, 115);
    Color textShadow = Color::rgb8(0, 0, 0, 150);
    Color knob = Color::rgb8(248, 248, 248);
};

/// The current engine's palette (the plain one when no engine exists).
const Palette& palette();
/// Widgets made in `engine` from now on take their colours from `palette`.
void setPalette(Engine& engine, const Palette& palette);

namespace style {

// Shapes.
inline constexpr float kPanelRadius = 22;
inline constexpr float kControlRadius = 14;
inline constexpr float kSmallRadius = 8;
inline constexpr float kShadowBlur = 30;
inline constexpr Vec2 kShadowOffset{0, -8};
inline constexpr float kBorder = 2;

/// Height of every touchable control: 80 units are 53 px on a 1280x720 phone (scale
/// 2/3), above the 48 px a thumb needs.
inline constexpr float kControlHeight = 80;
inline constexpr float kPadding = 24;
inline constexpr float kSpacing = 14;

// Type sizes.
inline constexpr float kFontSmall = 24;
inline constexpr float kFontBody = 30;
inline constexpr float kFontTitle = 42;
inline constexpr float kFontHuge = 60;

} // namespace style
} // namespace engine::ui
