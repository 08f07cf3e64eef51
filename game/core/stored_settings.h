#pragma once
// The player's stored sound and quality choices.
namespace Vellmora {

/// Applies the stored sound choice (listener volume 1 or 0) and the stored quality
/// level, when there is one. Run when the menu and the gameplay start, so that the
/// choices of an earlier run hold before the settings panel is ever opened.
void ApplyStoredSettings();

} // namespace Vellmora
