/*
 * Builds repeating noise from one integer hash of lattice points. Coordinates wrap at the period
 * before hashing, so opposite edges get equal values. value() blends the four corners around a
 * point, fbm() sums finer layers of value(), and voronoi() takes point positions and ids from the
 * hash.
 */
#include "engine/render/tile_noise.h"

#include <cmath>

namespace engine::tilenoise {

namespace {

int wrap(int v, int period) {
    // The remainder keeps the sign of v: -1 % 4 is -1, which becomes 3.
    const int m = v % period;
    return m < 0 ? m + period : m;
}

float smooth(float t) {
    // The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
    return t * t * (3.0f - 2.0f * t);
}

float hash2(int x, int y, int periodX, int periodY, std::uint32_t seed) {
    // A period of zero or less turns wrapping off on that axis.
    if (periodX > 0) x = wrap(x, periodX);
    if (periodY > 0) y = wrap(y, periodY);
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x27D4EB2Du ^
                      static_cast<std::uint32_t>(y) * 0x165667B1u ^ seed * 0x9E3779B9u;
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so the largest result stays just below 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

} // namespace

float hash(int x, int y, int period, std::uint32_t seed) {
    return hash2(x, y, period, period, seed);
}

float value(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    // Floor comes before the cast, which truncates towards zero: -0.25 belongs to cell -1, not 0.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float u = smooth(x - fx), v = smooth(y - fy);
    const float a = hash2(ix, iy, periodX, periodY, seed);
    const float b = hash2(ix + 1, iy, periodX, periodY, seed);
    const float c = hash2(ix, iy + 1, periodX, periodY, seed);
    const float d = hash2(ix + 1, iy + 1, periodX, periodY, seed);
    const float bottom = a + (b - a) * u, top = c + (d - c) * u;
    return bottom + (top - bottom) * v;
}

float value(float x, float y, int period, std::uint32_t seed) {
    return value(x, y, period, period, seed);
}

float fbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // A seed of its own keeps each octave from repeating the pattern of the one before.
        sum += amp * value(x, y, periodX, periodY, seed + static_cast<std::uint32_t>(i) * 131u);
        norm += amp;
        x *= 2;
        y *= 2;
        // Periods double with the coordinates: 0 to 4 becomes 0 to 8 with period 8, so each octave
        // still tiles.
        periodX *= 2;
        periodY *= 2;
        amp *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that restores the range. No
    // octaves give 0.
    return norm > 0 ? sum / norm : 0.0f;
}

float fbm(float x, float y, int period, int octaves, std::uint32_t seed) {
    return fbm(x, y, period, period, octaves, seed);
}

Cell voronoi(float x, float y, int period, float jitter, std::uint32_t seed) {
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float best = 1e9f, second = 1e9f, id = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            // The hash wraps but the position does not, so a cell across the seam keeps its twin's
            // offset and its true distance.
            const float px = gx + 0.5f + (hash(gx, gy, period, seed) - 0.5f) * jitter;
            const float py = gy + 0.5f + (hash(gx, gy, period, seed + 7u) - 0.5f) * jitter;
            const float d = std::hypot(px - x, py - y);
            if (d < best) {
                // The former nearest point becomes the second nearest.
                second = best;
                best = d;
                id = hash(gx, gy, period, seed + 13u);
            } else if (d < second) {
                second = d;
            }
        }
    return {best, second, id};
}

} // namespace engine::tilenoise
