/*
 * Reads the detail and bounce settings of a material into a plain struct, replacing unusable
 * numbers, then hashes that struct for the batch key.
 */
#include "engine/render/surface_detail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::uint64_t bitsOf(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float finiteOr(float v, float fallback, float lo, float hi) {
    // Tested before clamping because clamp lets NaN through; infinity also takes the fallback, not
    // the limit.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

} // namespace

SurfaceDetail SurfaceDetail::of(const Material& m) {
    SurfaceDetail s;
    const TexturePtr t = m.getTexture("_DetailTex");
    // A plain pointer that owns nothing: the texture must outlive this struct.
    s.detail = t && !t->isRenderTarget() ? t.get() : nullptr;
    s.scale = finiteOr(m.getFloat("_DetailScale", 1.0f), 1.0f, 0.001f, 1000.0f);
    s.world = m.getFloat("_DetailWorld", 0.0f) != 0.0f;
    s.bump = finiteOr(m.getFloat("_DetailBump", 1.0f), 1.0f, 0.0f, 8.0f);
    s.bounce = finiteOr(m.getFloat("_Bounce", 0.0f), 0.0f, 0.0f, 4.0f);
    return s;
}

std::uint64_t SurfaceDetail::key() const {
    std::uint64_t h = detail ? detail->id() * 0x9E3779B97F4A7C15ull : 0x2545F491u;
    // Each step also mixes in the hash so far, so the order of the values matters.
    for (const float f : {scale, world ? 1.0f : 0.0f, bump, bounce})
        h ^= bitsOf(f) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

} // namespace engine
