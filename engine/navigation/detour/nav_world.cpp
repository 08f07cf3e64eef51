/*
 * Turns collision geometry into a tiled Detour mesh and answers obstacle and path requests on it.
 * build() rasterizes the tiles on worker threads into compressed layers, hands these to the tile
 * cache and lets the cache make the mesh tiles from them. Obstacle calls only queue a request and
 * set pending_; settle() works the queue off, after which polygon references taken earlier may be
 * stale. A path takes nearest() for each end, then route() for the polygon corridor, then
 * corners() for its points. route() needs a built mesh, which a successful nearest() implies.
 */
#include "engine/navigation/detour/nav_world.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <thread>

#include <DetourCommon.h>

#include "engine/core/log.h"
#include "engine/core/std_compat.h"
#include "engine/navigation/detour/tile_rasterizer.h"

namespace engine::navdetail {

namespace {

constexpr int kQueryNodes = 8192;
// A longer corridor is cut at this length; its last polygon is then not the requested one, so
// route() reports it as partial.
constexpr int kMaxRoutePolys = 2048;
constexpr int kMaxCorners = 1024;
/// Tile rebuilds per settle(): far more than one obstacle change needs, but bounded.
constexpr int kMaxSettleSteps = 4096;

// Rounds up, but forgives float noise just above a whole number: 0.3 / 0.2 = 1.5 gives 2, while
// 36.0004 stays 36 instead of becoming 37.
int cellsCeil(float metres, float cell) {
    return static_cast<int>(std::ceil(metres / cell - 1e-3f));
}
// The mirror case: a quotient of 6.9999 counts as 7, so noise does not cost a whole cell of climb.
int cellsFloor(float metres, float cell) {
    return static_cast<int>(std::floor(metres / cell + 1e-3f));
}

/// Straight-line nearest point over every polygon the search box touches.
class NearestPolyQuery final : public dtPolyQuery {
public:
    NearestPolyQuery(const dtNavMeshQuery& q, const float* center) : q_(q), center_(center) {}
    // Detour may call this several times per query, so the best candidate is kept in the members
    // across batches.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs,
                 int count) override {
        for (int i = 0; i < count; ++i) {
            float c[3];
            bool over = false;
            if (dtStatusFailed(q_.closestPointOnPoly(refs[i], center_, c, &over))) continue;
            const float d = dtVdistSqr(c, center_);
            // Starting from FLT_MAX, the first usable polygon is taken; at equal distance the
            // earlier one stays.
            if (d < bestDist) {
                bestDist = d;
                best = refs[i];
                dtVcopy(point, c);
            }
        }
    }
    // Stays 0 when no polygon qualified, which nearest() uses as its "not found" test.
    dtPolyRef best = 0;
    float bestDist = FLT_MAX;
    float point[3] = {};

private:
    const dtNavMeshQuery& q_;
    const float* center_;
};

} // namespace

NavWorld::NavWorld() {
    // Polygons without this flag are invisible to the queries; WalkableFlagsProcess sets it when a
    // tile is built.
    filter_.setIncludeFlags(kWalkableFlag);
}

NavWorld::~NavWorld() {
    // Runs before the members are destroyed, so the cache goes while the allocator, compressor and
    // mesh process it points to still exist.
    release();
}

// Also serves a half-built world, because Detour's free functions accept null. Layer data that the
// cache took over is freed with the cache.
void NavWorld::release() {
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(cache_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    cache_ = nullptr;
    mesh_ = nullptr;
    stats_ = {};
    pending_ = false;
}

bool NavWorld::build(const GeometrySoup& soup, const WorldParams& p) {
    // The old mesh goes first, so a failed build leaves an empty world and not the previous one.
    release();
    params_ = p;
    if (soup.empty()) return false;

    TileGrid grid;
    grid.cs = p.cellSize;
    grid.ch = p.cellHeight;
    grid.tileSize = p.tileSize;
    // Height and radius round up and climb rounds down, so the agent in cells is never more
    // capable than the one in metres, apart from the small tolerance.
    grid.walkableHeight = cellsCeil(p.agentHeight, p.cellHeight);
    grid.walkableClimb = cellsFloor(p.agentMaxClimb, p.cellHeight);
    grid.walkableRadius = cellsCeil(p.agentRadius, p.cellSize);
    grid.walkableSlope = p.agentMaxSlope;
    // Erosion near a tile's edge must see the neighbour's geometry; the radius plus three cells
    // covers it. A radius of 2 cells gives a border of 5.
    grid.borderSize = grid.walkableRadius + 3;
    dtVcopy(grid.bmin, soup.bmin);
    dtVcopy(grid.bmax, soup.bmax);
    // One cell of room below and above gives even a perfectly flat floor a volume to be rasterized
    // in.
    grid.bmin[1] -= p.cellHeight;
    grid.bmax[1] += p.cellHeight;
    const float tw = static_cast<float>(p.tileSize) * p.cellSize;
    // With 48 cells of 0.2 m a tile is 9.6 m wide, so 20 m of ground needs 3 tiles; max() keeps
    // one tile for geometry without width.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil((grid.bmax[0] - grid.bmin[0]) / tw)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil((grid.bmax[2] - grid.bmin[2]) / tw)));
    if (grid.tilesX * grid.tilesZ > 16384) {
        log::warn("navigation: the geometry spans ", grid.tilesX, " x ", grid.tilesZ,
                  " tiles; at most 16384 fit (use larger tiles or cells)");
        return false;
    }

    // Recast's part, tile by tile, on a few threads; each tile's layers land in its slot.
    const int tileCount = grid.tilesX * grid.tilesZ;
    // Sorts the geometry into tiles here, before the threads start; afterwards the workers only
    // read it.
    TileRasterizer rasterizer(soup, grid);
    std::vector<std::vector<CompressedLayer>> layers(static_cast<std::size_t>(tileCount));
    // Chars and not vector<bool>, whose packed bits would make workers that write neighbouring
    // entries race.
    std::vector<char> ok(static_cast<std::size_t>(tileCount), 1);
    std::atomic<int> next{0};
    const auto work = [&] {
        RleTileCompressor comp;
        // The atomic counter gives each tile to exactly one worker, and results go to the tile's
        // own slot, so the order of layers does not depend on the thread count.
        for (int i = next++; i < tileCount; i = next++)
            ok[static_cast<std::size_t>(i)] = rasterizer.buildTile(
                i % grid.tilesX, i / grid.tilesX, comp, layers[static_cast<std::size_t>(i)]);
    };
    // hardware_concurrency() may return 0, which the clamp turns into 1. There are at most 8
    // threads and never more than tiles.
    const int threads =
        compat::kThreads
            ? std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, tileCount))
            : 1;
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(work);
        // After the joins no worker is left, so layers and ok can be read without locking.
        for (auto& t : pool)
            t.join();
    }

    int total = 0;
    bool failed = false;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        total += static_cast<int>(layers[i].size());
        failed = failed || !ok[i];
    }
    // Until the cache accepts a layer its data belongs to this function, so each early return from
    // here up to the handover has to free it.
    const auto freeLayers = [&] {
        for (auto& tile : layers)
            for (auto& l : tile)
                dtFree(l.data);
    };
    if (failed || total == 0) {
        freeLayers();
        if (failed)
            log::warn("navigation: Recast ran out of memory building the mesh");
        else
            log::warn("navigation: the geometry has no walkable surface");
        return false;
    }

    // Bits needed to number the layers: 100 layers round up to 128, which is 7 bits.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(total))));
    if (tileBits > 14) {
        freeLayers();
        log::warn("navigation: ", total, " tile layers are too many (at most 16384)");
        return false;
    }
    // A 32-bit polygon reference is shared by salt, tile and polygon, and Detour insists on at
    // least 10 salt bits, which leaves 22. With 7 tile bits, 15 remain for 32768 polygons per
    // tile; with 14, only 8 for 256.
    const int polyBits = std::min(22 - tileBits, 16);

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, grid.bmin);
    tcp.cs = p.cellSize;
    tcp.ch = p.cellHeight;
    tcp.width = p.tileSize;
    tcp.height = p.tileSize;
    // In metres, but Detour turns these back into cells by truncation: nudge them up.
    tcp.walkableHeight = (static_cast<float>(grid.walkableHeight) + 0.01f) * p.cellHeight;
    // For example 2 cells become 2.01 * 0.2 = 0.402 m, which truncates back to 2. Passing the
    // rounded cell counts keeps the cache in step with the rasterizer.
    tcp.walkableRadius = (static_cast<float>(grid.walkableRadius) + 0.01f) * p.cellSize;
    tcp.walkableClimb = (static_cast<float>(grid.walkableClimb) + 0.01f) * p.cellHeight;
    tcp.maxSimplificationError = 1.3f;
    // Exactly enough, because layers are added only in this build; obstacles rebuild mesh tiles
    // but add no layers.
    tcp.maxTiles = total;
    tcp.maxObstacles = p.maxObstacles;

    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, grid.bmin);
    // Must equal the cache's width in cells times its cell size, or the tiles of mesh and cache
    // would not line up.
    nmp.tileWidth = tw;
    nmp.tileHeight = tw;
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << polyBits;

    cache_ = dtAllocTileCache();
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    // The cache keeps the pointers to scratch_, compressor_ and process_, so this object must stay
    // where it is; copying is deleted.
    if (!cache_ || !mesh_ || !query_ ||
        dtStatusFailed(cache_->init(&tcp, &scratch_, &compressor_, &process_)) ||
        dtStatusFailed(mesh_->init(&nmp))) {
        freeLayers();
        release();
        log::warn("navigation: Detour refused the mesh sizes");
        return false;
    }
    for (auto& tile : layers) {
        for (auto& l : tile) {
            // With the free-data flag the cache owns the bytes on success only; a refused layer is
            // still ours to free.
            if (dtStatusFailed(
                    cache_->addTile(l.data, l.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
                dtFree(l.data);
            l.data = nullptr;
        }
    }
    // Runs after all layers are in, since one call builds every layer stacked at that tile
    // position.
    for (int i = 0; i < tileCount; ++i)
        if (!layers[static_cast<std::size_t>(i)].empty())
            cache_->buildNavMeshTilesAt(i % grid.tilesX, i / grid.tilesX, mesh_);
    if (dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        release();
        log::warn("navigation: out of memory for path queries");
        return false;
    }

    // Filled on success only, and not refreshed by settle(): the polygon count describes the mesh
    // as built, before obstacles.
    stats_.tilesX = grid.tilesX;
    stats_.tilesZ = grid.tilesZ;
    stats_.layers = total;
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (t && t->header) stats_.polygons += t->header->polyCount;
    }
    return true;
}

// `add` writes the new reference and returns Detour's status. Only a full request queue is
// retried; a lack of free obstacle slots ends in 0. Since the retry settles, even adding an
// obstacle can change polygon references.
template <class Add> dtObstacleRef NavWorld::submit(Add add) {
    if (!cache_) return 0;
    dtObstacleRef ref = 0;
    dtStatus st = add(ref);
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        settle(); // the request queue is full: work it off, then ask again
        st = add(ref);
    }
    if (dtStatusFailed(st)) return 0;
    pending_ = true;
    return ref;
}

dtObstacleRef NavWorld::addBox(Vec3 center, Vec3 half, float yaw) {
    // Grown by the agent radius so that agents keep clear, and downwards by the agent
    // height so that the floor under anything lower than a head is cut out too.
    const float c[3] = {center.x, center.y - params_.agentHeight * 0.5f, center.z};
    // The top stays and only the bottom sinks: centre 1.0 and half height 0.5 with a 1.8 m agent
    // become 0.1 and 1.4, so 0.5 to 1.5 turns into -1.3 to 1.5. The sides grow along the box's own
    // axes, before the yaw.
    const float h[3] = {half.x + params_.agentRadius, half.y + params_.agentHeight * 0.5f,
                        half.z + params_.agentRadius};
    return submit([&](dtObstacleRef& ref) { return cache_->addBoxObstacle(c, h, yaw, &ref); });
}

dtObstacleRef NavWorld::addCylinder(Vec3 bottom, float radius, float height) {
    // Lowering the base and adding the same amount to the height keeps the top in place: base 0
    // and height 1 become base -1.8 and height 2.8.
    const float pos[3] = {bottom.x, bottom.y - params_.agentHeight, bottom.z};
    const float r = radius + params_.agentRadius;
    const float h = height + params_.agentHeight;
    return submit([&](dtObstacleRef& ref) { return cache_->addObstacle(pos, r, h, &ref); });
}

void NavWorld::removeObstacle(dtObstacleRef ref) {
    // Accepting 0 lets callers pass on the result of a failed add.
    if (!cache_ || ref == 0) return;
    dtStatus st = cache_->removeObstacle(ref);
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        settle();
        st = cache_->removeObstacle(ref);
    }
    if (dtStatusSucceed(st)) pending_ = true;
}

int NavWorld::tilesTouched(Vec3 bmin, Vec3 bmax) const {
    if (!cache_) return 0;
    // Grown as the obstacle calls grow their shapes, so the count matches what such an obstacle
    // would touch.
    const float mn[3] = {bmin.x - params_.agentRadius, bmin.y - params_.agentHeight,
                         bmin.z - params_.agentRadius};
    const float mx[3] = {bmax.x + params_.agentRadius, bmax.y, bmax.z + params_.agentRadius};
    dtCompressedTileRef refs[32];
    int n = 0;
    cache_->queryTiles(mn, mx, refs, &n, 32);
    return n;
}

// Each update() rebuilds at most one tile, hence the loop. If the step limit ends it, pending_
// stays set and the next call carries on; true therefore means that work was done, not that all of
// it is finished.
bool NavWorld::settle() {
    if (!cache_ || !pending_) return false;
    bool upToDate = false;
    for (int i = 0; i < kMaxSettleSteps && !upToDate; ++i)
        cache_->update(0.0f, mesh_, &upToDate);
    pending_ = !upToDate;
    return true;
}

bool NavWorld::nearest(const float* pos, const float* halfExtents, dtPolyRef& ref,
                       float* point) const {
    ref = 0;
    if (!query_) return false;
    // Detour's own findNearestPoly favours a polygon directly above or below the point; this query
    // compares plain distances. The box is tested against polygon bounds, so the point found can
    // lie outside it. On failure `point` is left untouched.
    NearestPolyQuery q(*query_, pos);
    query_->queryPolygons(pos, halfExtents, &filter_, &q);
    if (!q.best) return false;
    ref = q.best;
    dtVcopy(point, q.point);
    return true;
}

bool NavWorld::route(dtPolyRef startRef, const float* startPos, dtPolyRef endRef,
                     const float* target, PolyRoute& out) const {
    // Sized to the maximum as a buffer for Detour and cut to the real length below; on failure it
    // is emptied, which corners() takes as "no route".
    out.polys.resize(kMaxRoutePolys);
    int n = 0;
    const dtStatus st = query_->findPath(startRef, endRef, startPos, target, &filter_,
                                         out.polys.data(), &n, kMaxRoutePolys);
    if (dtStatusFailed(st) || n == 0) {
        out.polys.clear();
        return false;
    }
    out.polys.resize(static_cast<std::size_t>(n));
    out.endRef = endRef;
    dtVcopy(out.target, target);
    // Detour flags an unreachable target itself; the comparison also catches a corridor that stops
    // short for another reason.
    out.partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || out.polys.back() != endRef;
    if (out.partial) {
        bool over = false;
        // The corridor's end must lie on its last polygon, so the target is replaced by the
        // closest point there.
        query_->closestPointOnPoly(out.polys.back(), target, out.end, &over);
    } else {
        dtVcopy(out.end, target);
    }
    return true;
}

void NavWorld::corners(const float* startPos, const PolyRoute& route,
                       std::vector<Vec3>& out) const {
    out.clear();
    if (route.polys.empty()) return;
    std::vector<float> pts(kMaxCorners * 3);
    std::vector<unsigned char> flags(kMaxCorners);
    std::vector<dtPolyRef> refs(kMaxCorners);
    int n = 0;
    // Pulls a string through the corridor. Option 0 reports only the turning points, not every
    // polygon edge crossed, and n stays 0 if the call fails.
    query_->findStraightPath(startPos, route.end, route.polys.data(),
                             static_cast<int>(route.polys.size()), pts.data(), flags.data(),
                             refs.data(), &n, kMaxCorners, 0);
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back({pts[static_cast<std::size_t>(i) * 3],
                       pts[static_cast<std::size_t>(i) * 3 + 1],
                       pts[static_cast<std::size_t>(i) * 3 + 2]});
}

} // namespace engine::navdetail
