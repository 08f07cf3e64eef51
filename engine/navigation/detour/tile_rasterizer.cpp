/*
 * Rasterizes the geometry tile by tile into compressed tile-cache layers. The constructor lists
 * for each tile the triangles and boxes that can reach it, border included. buildTile() then draws
 * them into a heightfield, filters out places where an agent cannot stand, shrinks the rest by the
 * agent radius and splits it into layers. It changes no shared state, so tiles can be built in
 * parallel as long as each thread brings its own compressor and each tile its own output.
 */
#include "engine/navigation/detour/tile_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <Recast.h>

namespace engine::navdetail {

namespace {

// Recast objects must go back through Recast's own free functions; with these deleters every early
// return in buildTile() releases them.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

/// Adds the inside of a solid box as one span per cell whose centre column crosses it;
/// only the columns whose top is walkable (or, in the other pass, is not).
void fillBox(rcContext& ctx, rcHeightfield& hf, const SolidBox& box, bool walkablePass,
             int flagMergeThr) {
    const float cs = hf.cs, ich = 1.0f / hf.ch;
    // The cell range is clipped to the heightfield; a box wholly to one side leaves the range
    // empty.
    const int x0 = std::max(0, static_cast<int>(std::floor((box.bmin[0] - hf.bmin[0]) / cs)));
    const int x1 =
        std::min(hf.width - 1, static_cast<int>(std::floor((box.bmax[0] - hf.bmin[0]) / cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((box.bmin[2] - hf.bmin[2]) / cs)));
    const int z1 =
        std::min(hf.height - 1, static_cast<int>(std::floor((box.bmax[2] - hf.bmin[2]) / cs)));
    if (x0 > x1 || z0 > z1) return;
    // World up in box space. It is not normalized, so a step of t along it is exactly t metres of
    // world height.
    const Vec3 d = box.toLocal.transformVector({0, 1, 0});
    const float dv[3] = {d.x, d.y, d.z};
    const float top = hf.bmax[1] - hf.bmin[1];
    // The local point under a cell centre moves linearly with the cell.
    const Vec3 stepX = box.toLocal.transformVector({cs, 0, 0});
    // Two step vectors replace a matrix product per cell.
    const Vec3 stepZ = box.toLocal.transformVector({0, 0, cs});
    // Taken at world height 0, so that t in the slab test is the world y itself; the 0.5 selects
    // the cell's centre.
    const Vec3 origin =
        box.toLocal.transformPoint({hf.bmin[0] + (static_cast<float>(x0) + 0.5f) * cs, 0,
                                    hf.bmin[2] + (static_cast<float>(z0) + 0.5f) * cs});
    for (int z = z0; z <= z1; ++z) {
        const Vec3 row = origin + stepZ * static_cast<float>(z - z0);
        for (int x = x0; x <= x1; ++x) {
            const Vec3 o = row + stepX * static_cast<float>(x - x0);
            const float ov[3] = {o.x, o.y, o.z};
            // Slabs of the unit cube along the vertical line y = t.
            float tEnter = -1e30f, tExit = 1e30f;
            int exitFace = 3;
            bool miss = false;
            for (int a = 0; a < 3 && !miss; ++a) {
                // The column runs parallel to this pair of faces: it either lies between them at
                // every height or misses the box.
                if (std::fabs(dv[a]) < 1e-12f) {
                    miss = std::fabs(ov[a]) > 0.5f;
                    continue;
                }
                float t0 = (-0.5f - ov[a]) / dv[a];
                float t1 = (0.5f - ov[a]) / dv[a];
                // When the axis points downwards the column meets the + face first.
                if (t0 > t1) std::swap(t0, t1);
                tEnter = std::max(tEnter, t0);
                if (t1 < tExit) {
                    tExit = t1;
                    // The face with the smallest exit height is the top of this column, in the
                    // order of faceArea. An upright box leaves through 1 * 2 + 1 = 3, the +y face;
                    // upside down it is 2, the -y face.
                    exitFace = a * 2 + (dv[a] > 0 ? 1 : 0);
                }
                miss = tEnter > tExit;
            }
            if (miss) continue;
            const unsigned char area = box.faceArea[exitFace];
            // Decided per column, since a tilted box can have a walkable top in some cells and a
            // steep one in others.
            if ((area != kNullArea) != walkablePass) continue;
            const float smin = tEnter - hf.bmin[1], smax = tExit - hf.bmin[1];
            if (smax < 0.0f || smin > top) continue;
            // Rounds outwards: at a cell height of 0.05, a box from 0.12 to 0.51 above the base
            // fills cells 2 to 11. The lower limit lo + 1 on the top keeps a very thin box from
            // giving an empty span.
            const int lo =
                std::clamp(static_cast<int>(std::floor(smin * ich)), 0, RC_SPAN_MAX_HEIGHT);
            const int hi =
                std::clamp(static_cast<int>(std::ceil(smax * ich)), lo + 1, RC_SPAN_MAX_HEIGHT);
            // Where spans merge and their tops differ by no more than flagMergeThr, Recast keeps
            // the larger area id, so walkable wins.
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(lo),
                      static_cast<unsigned short>(hi), area, flagMergeThr);
        }
    }
}

} // namespace

TileRasterizer::TileRasterizer(const GeometrySoup& soup, const TileGrid& grid)
    : soup_(soup), grid_(grid) {
    const std::size_t tiles =
        static_cast<std::size_t>(grid.tilesX) * static_cast<std::size_t>(grid.tilesZ);
    tileTris_.resize(tiles);
    tileBoxes_.resize(tiles);
    const float tw = static_cast<float>(grid.tileSize) * grid.cs;
    // One cell more than the border buildTile() adds, so rounding at the edge cannot drop an item.
    const float border = static_cast<float>(grid.borderSize + 1) * grid.cs;
    // Enters an item in each tile whose padded square its bounds reach. With 9.6 m tiles and a 1.2
    // m border, an item from x = 9.0 to 9.2 goes into tile 0 (7.8 / 9.6) and tile 1 (10.4 / 9.6).
    const auto spread = [&](const float* mn, const float* mx, std::vector<std::vector<int>>& into,
                            int index) {
        const int tx0 =
            std::max(0, static_cast<int>(std::floor((mn[0] - grid.bmin[0] - border) / tw)));
        const int tx1 = std::min(
            grid.tilesX - 1, static_cast<int>(std::floor((mx[0] - grid.bmin[0] + border) / tw)));
        const int tz0 =
            std::max(0, static_cast<int>(std::floor((mn[2] - grid.bmin[2] - border) / tw)));
        const int tz1 = std::min(
            grid.tilesZ - 1, static_cast<int>(std::floor((mx[2] - grid.bmin[2] + border) / tw)));
        for (int tz = tz0; tz <= tz1; ++tz)
            for (int tx = tx0; tx <= tx1; ++tx)
                into[static_cast<std::size_t>(tz * grid.tilesX + tx)].push_back(index);
    };
    for (int t = 0; t < soup.triangleCount(); ++t) {
        float mn[3], mx[3];
        // Inverted bounds, so that the first vertex sets both ends.
        for (int k = 0; k < 3; ++k)
            mn[k] = 1e30f, mx[k] = -1e30f;
        for (int v = 0; v < 3; ++v) {
            const float* p = &soup.verts[static_cast<std::size_t>(
                                             soup.tris[static_cast<std::size_t>(t * 3 + v)]) *
                                         3];
            for (int k = 0; k < 3; ++k)
                mn[k] = std::min(mn[k], p[k]), mx[k] = std::max(mx[k], p[k]);
        }
        // The bounding rectangle may list a slanted triangle in tiles it does not cross; Recast
        // clips it away there.
        spread(mn, mx, tileTris_, t);
    }
    for (std::size_t b = 0; b < soup.boxes.size(); ++b)
        spread(soup.boxes[b].bmin, soup.boxes[b].bmax, tileBoxes_, static_cast<int>(b));
}

bool TileRasterizer::buildTile(int tx, int tz, dtTileCacheCompressor& compressor,
                               std::vector<CompressedLayer>& out) const {
    // Same row-by-row numbering as in the constructor and in NavWorld::build().
    const std::size_t slot = static_cast<std::size_t>(tz * grid_.tilesX + tx);
    const auto& tris = tileTris_[slot];
    // A solid box fills its columns without triangles: the middle of a wide floor has
    // no triangle of its own.
    if (tris.empty() && tileBoxes_[slot].empty()) return true;

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    const float tw = static_cast<float>(grid_.tileSize) * grid_.cs;
    const float pad = static_cast<float>(grid_.borderSize) * grid_.cs;
    // 48 cells with a border of 5 make a field of 58 by 58.
    const int side = grid_.tileSize + grid_.borderSize * 2;
    float bmin[3] = {grid_.bmin[0] + static_cast<float>(tx) * tw - pad, grid_.bmin[1],
                     grid_.bmin[2] + static_cast<float>(tz) * tw - pad};
    float bmax[3] = {grid_.bmin[0] + static_cast<float>(tx + 1) * tw + pad, grid_.bmax[1],
                     grid_.bmin[2] + static_cast<float>(tz + 1) * tw + pad};

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, side, side, bmin, bmax, grid_.cs, grid_.ch))
        return false;

    // Walkable spans go in first: a later, lower walkable span merged into a higher
    // blocked one would otherwise make the blocked top walkable.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass draws only walkable geometry, the second only blocked.
        const bool walkablePass = pass == 0;
        for (int t : tris) {
            const unsigned char area = soup_.areas[static_cast<std::size_t>(t)];
            if ((area != kNullArea) != walkablePass) continue;
            const int* idx = &soup_.tris[static_cast<std::size_t>(t) * 3];
            const float* v0 = &soup_.verts[static_cast<std::size_t>(idx[0]) * 3];
            const float* v1 = &soup_.verts[static_cast<std::size_t>(idx[1]) * 3];
            const float* v2 = &soup_.verts[static_cast<std::size_t>(idx[2]) * 3];
            if (!rcRasterizeTriangle(&ctx, v0, v1, v2, area, *hf, grid_.walkableClimb))
                return false;
        }
        for (int b : tileBoxes_[slot])
            fillBox(ctx, *hf, soup_.boxes[static_cast<std::size_t>(b)], walkablePass,
                    grid_.walkableClimb);
    }

    // The order matters: this filter lets a low step inherit the walkable area below it, so run
    // later it could bring back spans that the ledge and headroom filters had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, grid_.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, grid_.walkableHeight, grid_.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, grid_.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, grid_.walkableHeight, grid_.walkableClimb, *hf, *chf))
        return false;
    // The compact form is a full copy of what is needed, so the larger field can go before the
    // next allocations.
    hf.reset();
    // No open floor is a valid result with no layers, not a failure.
    if (chf->spanCount == 0) return true;
    // Takes away a rim as wide as the agent, so that a path for a point keeps its body clear of
    // walls.
    if (!rcErodeWalkableArea(&ctx, grid_.walkableRadius, *chf)) return false;

    // Floors above one another, such as a bridge over a road, end up in separate flat layers. The
    // border has done its work and is cut off here.
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
    if (!lset ||
        !rcBuildHeightfieldLayers(&ctx, *chf, grid_.borderSize, grid_.walkableHeight, *lset))
        return false;

    for (int i = 0; i < lset->nlayers; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour's tile y runs along world z.
        header.ty = tz;
        header.tlayer = i;
        rcVcopy(header.bmin, layer.bmin);
        rcVcopy(header.bmax, layer.bmax);
        // The header keeps these in single bytes, so a tile may have at most 255 cells per side.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        CompressedLayer made;
        const dtStatus st = dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                  layer.cons, &made.data, &made.size);
        if (dtStatusFailed(st)) return false;
        // The receiver now owns the data and must release it with dtFree. Layers added before a
        // later one fails stay in `out`, so it has to be freed after a false return as well.
        out.push_back(made);
    }
    return true;
}

} // namespace engine::navdetail
