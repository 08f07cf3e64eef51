#pragma once
// The widget look shared by every panel: one palette and one set of sizes, so that
// panels built by different game systems read as one game. Sizes are canvas units at
// the 1920x1080 reference resolution.
#include "engine/math/vec.h"

namespace engine::ui::style {

// Palette: deep slate panels, a warm amber accent for money and primary actions, teal
// for experience, coral for destructive actions.
inline constexpr Color kBackdrop = Color::rgb8(10, 13, 22, 150); ///< dims the world behind menus
inline constexpr Color kPanel = Color::rgb8(27, 33, 47, 240);
inline constexpr Color kPanelBorder = Color::rgb8(255, 255, 255, 26);
inline constexpr Color kSurface = Color::rgb8(41, 49, 68);
inline constexpr Color kSurfaceRaised = Color::rgb8(54, 64, 88);
inline constexpr Color kTrack = Color::rgb8(17, 21, 31);
inline constexpr Color kAccent = Color::rgb8(242, 179, 61);
inline constexpr Color kAccentDark = Color::rgb8(196, 134, 30);
inline constexpr Color kSecondary = Color::rgb8(60, 195, 176);
inline constexpr Color kDanger = Color::rgb8(229, 96, 79);
inline constexpr Color kSuccess = Color::rgb8(92, 196, 106);
inline constexpr Color kText = Color::rgb8(244, 241, 234);
inline constexpr Color kTextMuted = Color::rgb8(160, 168, 188);
inline constexpr Color kTextOnAccent = Color::rgb8(38, 29, 14);
inline constexpr Color kShadow = Color::rgb8(0, 0, 0, 115);
inline constexpr Color kTextShadow = Color::rgb8(0, 0, 0, 150);
inline constexpr Color kKnob = Color::rgb8(250, 248, 243);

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

} // namespace engine::ui::style
