#pragma once
// What a lit ("Standard") material adds to its colour besides its picture:
//
//   "_DetailTex"    a detail map: RGB scales the colour (0.5 keeps it, so a map can
//                   darken and lighten), A is a height that bends the light (bricks
//                   stand out of their mortar). Painted for repeating, with mipmaps.
//   "_DetailScale"  repeats of the map per metre (default 1).
//   "_DetailWorld"  1: the map follows world positions, so that neighbouring pieces
//                   (a pavement of many slabs, a row of walls) join without a seam;
//                   0 (default): it follows the object's own metres, so that it moves
//                   and turns with the object (a door, a box). Either way it is laid
//                   on each face along its two widest axes, whatever the mesh's UVs.
//   "_DetailBump"   how strongly the height bends the light (default 1, 0 for none).
//   "_Bounce"       light bounced in from around, as a share of the ambient light
//                   (default 0): rooms lit by their windows. It fades with the ambient
//                   light, so a room goes dark at night unless a lamp lights it.
#include <cstdint>

#include "engine/render/material.h"

namespace engine {

struct SurfaceDetail {
    const Texture* detail = nullptr;
    float scale = 1;
    bool world = false;
    float bump = 1;
    float bounce = 0;

    static SurfaceDetail of(const Material& m);
    /// Mixed into a batch's key: materials that differ here are drawn apart.
    std::uint64_t key() const;
};

} // namespace engine
