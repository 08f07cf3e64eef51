#pragma once
// A small town for the renderer benchmarks and screenshots: a street with houses,
// trees, lamps, a pond and a shop whose open front shows 2,000 products on shelves.
#include "engine/core/scene.h"

namespace bench {

struct TownCounts {
    int products = 0;
    int otherRenderers = 0;
    int lamps = 0;
    int texts = 0;
};

/// Builds the town into `scene`; the main camera stands on the pavement looking at
/// the shop. `products` small boxes are placed on the shelves.
TownCounts buildRenderTown(engine::Scene& scene, int products = 2000);

} // namespace bench
