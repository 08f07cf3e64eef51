#pragma once
// The shared materials of the store's fittings, one per finish and colour. They carry
// an emission colour (black, so it shows nothing) for the placement hologram to tint
// green or red; glowing parts (screens, fridge lights) are unlit instead, so that
// they keep their light whether or not the hologram's tint was switched off.
#include "engine/math/vec.h"
#include "engine/render/material.h"

namespace Vellmora::content {

enum class Finish {
    Matte, ///< cardboard, soil, paper, fabric
    Satin, ///< painted wood and metal, plastic
    Gloss, ///< glazed pots, lacquer, glass doors (opaque)
    Metal, ///< steel and chrome
    Lit,   ///< gives its own light (unlit: screens, signs, fridge lights)
};

/// The shared material of this finish and colour (made on first use).
engine::MaterialPtr fittingMaterial(Finish finish, engine::Color color);

} // namespace Vellmora::content
