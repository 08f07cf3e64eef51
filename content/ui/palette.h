#pragma once
// The game's colours: deep slate panels, a warm amber accent for money and primary
// actions, teal for experience, coral for destructive actions. The scenes hand the
// same colours to the engine's widgets (widgetPalette), so that panels and controls
// read as one game.
#include "engine/ui/style.h"

namespace Vellmora::content::palette {

using engine::Color;

inline constexpr Color kBackdrop = Color::rgb8(10, 13, 22, 150); ///< dims the world behind menus
inline constexpr Color kPanel = Color::rgb8(27, 33, 47, 240);
inline constexpr Color kPanelBorder = Color::rgb8(255, 255, 255, 26);
inline constexpr Color kSurface = Color::rgb8(41, 49, 68);
inline constexpr Color kSurfaceRaised = Color::rgb8(54, 64, 88);
inline constexpr Color kTrack = Color::rgb8(17, 21, 31);
/// Money and primary actions.
inline constexpr Color kAccent = Color::rgb8(242, 179, 61);
inline constexpr Color kAccentDark = Color::rgb8(196, 134, 30);
/// Experience.
inline constexpr Color kSecondary = Color::rgb8(60, 195, 176);
inline constexpr Color kDanger = Color::rgb8(229, 96, 79);
inline constexpr Color kSuccess = Color::rgb8(92, 196, 106);
inline constexpr Color kText = Color::rgb8(244, 241, 234);
inline constexpr Color kTextMuted = Color::rgb8(160, 168, 188);
inline constexpr Color kTextOnAccent = Color::rgb8(38, 29, 14);
inline constexpr Color kShadow = Color::rgb8(0, 0, 0, 115);
inline constexpr Color kTextShadow = Color::rgb8(0, 0, 0, 150);
inline constexpr Color kKnob = Color::rgb8(250, 248, 243);

/// The colours above by the roles the engine's widgets know.
engine::ui::Palette widgetPalette();

} // namespace Vellmora::content::palette
