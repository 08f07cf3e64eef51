#pragma once
// The town's shared materials: one per surface kind and palette colour, so that every
// wall of one colour is the same material and the renderer draws like surfaces in one
// batch (materials that differ only in colour batch together too).
#include <cstddef>
#include <vector>

#include "content/town/surface_maps.h"
#include "engine/math/vec.h"
#include "engine/render/material.h"

namespace Vellmora::town {

enum class Surface {
    Matte,      ///< plaster, grass, asphalt, stone
    Satin,      ///< painted wood, roof tiles
    Metal,      ///< lamp iron
    Glass,      ///< windows seen from the street (opaque, glossy: cheap to draw)
    ClearGlass, ///< the store's shop windows, see-through
    Glow,       ///< lamp glass: a faint glow of its own
    Interior,   ///< floors, ceilings and linings inside: the daylight bouncing in
                ///< through the windows (it fades at night)
    Water,      ///< the fountain
};

class TownMaterials {
public:
    /// The shared material of this kind, colour and surface pattern (made on first use).
    engine::MaterialPtr get(Surface surface, engine::Color color, Pattern pattern = Pattern::None);
    std::size_t count() const { return entries_.size(); }

private:
    struct Entry {
        Surface surface;
        engine::Color color;
        Pattern pattern;
        engine::MaterialPtr material;
    };
    std::vector<Entry> entries_;
};

} // namespace Vellmora::town
