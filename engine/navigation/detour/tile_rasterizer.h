#pragma once
// Turns the geometry of one tile into compressed tile-cache layers (Recast's part of
// the build). Tiles are independent: several may be built on different threads.
#include <vector>

#include <DetourTileCacheBuilder.h>

#include "engine/navigation/detour/geometry_soup.h"

namespace engine::navdetail {

/// The voxel grid and agent limits of a build, in cells unless noted.
struct TileGrid {
    float cs = 0.2f, ch = 0.05f; ///< metres
    int tileSize = 48;
    int borderSize = 0;
    int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;
    float walkableSlope = 45.0f;                    ///< degrees
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0}; ///< metres
    int tilesX = 0, tilesZ = 0;
};

/// One compressed layer, allocated with dtAlloc (the tile cache takes it over).
struct CompressedLayer {
    unsigned char* data = nullptr;
    int size = 0;
};

class TileRasterizer {
public:
    TileRasterizer(const GeometrySoup& soup, const TileGrid& grid);

    /// Appends the layers of tile (tx, tz) to `out`; false when Recast fails (out of
    /// memory). A tile with no walkable ground gives no layers.
    bool buildTile(int tx, int tz, dtTileCacheCompressor& compressor,
                   std::vector<CompressedLayer>& out) const;

private:
    const GeometrySoup& soup_;
    TileGrid grid_;
    std::vector<std::vector<int>> tileTris_;  ///< triangles touching each tile (with border)
    std::vector<std::vector<int>> tileBoxes_; ///< solid boxes touching each tile
};

} // namespace engine::navdetail
