#pragma once
// Quality levels the player picks: shadows, their map size and filtering, anti-aliasing,
// render scale and the number of lamps lighting a pixel. The renderer reads the
// effective level every frame, so a change applies while the game runs. The level
// belongs to the running engine; each engine starts at the highest.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    bool shadows = true;
    /// Shadow map edge in texels (256 to 4096).
    int shadowMapSize = 1024;
    /// How far from the camera shadows are drawn, world units.
    float shadowDistance = 30.0f;
    /// 1 (hard), 4 or 9 filtered taps per shadow lookup.
    int shadowFilterTaps = 4;
    /// Multisample count for anti-aliasing: 0 (off), 2, 4 or 8.
    int antiAliasing = 0;
    /// Fraction of the screen resolution the 3D scene is drawn at (0.25 to 1).
    float renderScale = 1.0f;
    /// Point lamps that can light one pixel (0 to 8).
    int pixelLightCount = 8;
    /// Surface maps bend the light (bricks stand out of their mortar); off, they only
    /// colour.
    bool surfaceRelief = true;
    /// Ambient occluders (a room's corners, the floor under a shelf) that shade one
    /// pixel (0 to 16).
    int ambientOccluders = 12;
    /// Stars in the night sky.
    bool stars = true;
};

namespace QualitySettings {

/// "Low", "Medium", "High".
const std::vector<QualityLevel>& levels();
std::vector<std::string> names();
/// The selected level's index.
int level();
/// Selects a level (out-of-range indices are clamped). Anti-aliasing, render scale and
/// shadow map size re-create GPU buffers: they change only when
/// `applyExpensiveChanges` is true and otherwise keep their current values.
void setQualityLevel(int index, bool applyExpensiveChanges = true);
/// What the renderer uses now.
const QualityLevel& current();
/// Grows with every change of the effective settings.
std::uint64_t version();

} // namespace QualitySettings
} // namespace engine
