#pragma once
// The town's surfaces, painted in code: bricks, plaster, wooden planks, floor tiles,
// asphalt, paving slabs, roof tiles, awning canvas and grass, each a detail map that
// repeats without a seam (RGB scales a material's colour around 0.5, A is the height
// that makes bricks and slabs stand out of their joints). Each is painted once per run,
// the first time a renderer needs it: a headless game never paints one.
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Vellmora::town {

enum class Pattern {
    None,
    Brick,
    Plaster,
    Wood,
    Tiles,
    Asphalt,
    Paving,
    RoofTiles,
    Fabric,
    Grass,
};

/// The shared map of a pattern (null for None).
engine::TexturePtr surfaceMap(Pattern pattern);
/// Puts the pattern's map on a lit material at the pattern's own size: laid by world
/// position on what stands still (walls, streets), by the object's own metres on what
/// tilts (roofs) or moves.
void applyPattern(engine::Material& material, Pattern pattern);

} // namespace Vellmora::town
