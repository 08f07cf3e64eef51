/*
 * Copies the game's colour constants into the engine's palette, role by role. The result is
 * returned by value, so a caller can alter its own copy without touching the constants.
 */
#include "content/ui/palette.h"

namespace Vellmora::content::palette {

engine::ui::Palette widgetPalette() {
    engine::ui::Palette p;
    p.backdrop = kBackdrop;
    p.panel = kPanel;
    p.panelBorder = kPanelBorder;
    p.surface = kSurface;
    p.surfaceRaised = kSurfaceRaised;
    p.track = kTrack;
    p.accent = kAccent;
    p.accentDark = kAccentDark;
    p.secondary = kSecondary;
    p.danger = kDanger;
    p.success = kSuccess;
    p.text = kText;
    p.textMuted = kTextMuted;
    p.textOnAccent = kTextOnAccent;
    p.shadow = kShadow;
    p.textShadow = kTextShadow;
    p.knob = kKnob;
    return p;
}

} // namespace Vellmora::content::palette
