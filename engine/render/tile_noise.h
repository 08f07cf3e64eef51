#pragma once
// Noise for pictures painted in code that repeat without a seam: every function takes
// a period (in lattice cells) and wraps at it, so a texture of N periods across tiles
// edge to edge. Values are deterministic for a seed; no random source is used.
#include <cstdint>

namespace engine::tilenoise {

/// A number in [0, 1) for a lattice point, wrapped at `period` on both axes.
float hash(int x, int y, int period, std::uint32_t seed);
/// Smooth value noise in [0, 1) at (x, y) lattice units.
float value(float x, float y, int period, std::uint32_t seed);
/// `octaves` of value noise, each twice as fine and half as strong; in [0, 1).
float fbm(float x, float y, int period, int octaves, std::uint32_t seed);
/// The same with a period of its own on each axis: grain stretched along one axis
/// (wood) that still tiles.
float value(float x, float y, int periodX, int periodY, std::uint32_t seed);
float fbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed);

/// The cells of a wrapped Voronoi pattern around a point (one feature point per
/// lattice cell).
struct Cell {
    float nearest = 0; ///< distance to the nearest feature point, lattice units
    float second = 0;  ///< to the second nearest: second - nearest is small at an edge
    float id = 0;      ///< a number in [0, 1) of the nearest cell
};
/// `jitter` (0 to 1) moves each cell's point away from the cell's centre.
Cell voronoi(float x, float y, int period, float jitter, std::uint32_t seed);

} // namespace engine::tilenoise
