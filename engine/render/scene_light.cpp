/*
 * Turns settings, lights and occluders into the compact values that shading uses.
 * gatherSceneLight() fills the part that does not depend on a camera, fillDirectionFor() adapts
 * the fill light to one view, and pickOccluders() chooses boxes for one eye by filtering, sorting
 * by distance and packing. Only the candidate buffer is reused between calls, one per thread.
 */
#include "engine/render/scene_light.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/mat4.h"
#include "engine/render/ambient_occluder.h"
#include "engine/render/light.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"

namespace engine {

namespace {

// Approximates the sRGB curve with a power of 2.2, then scales: 0.5 at scale 2 gives about 0.44.
// Negative channels become 0, since pow would give NaN; alpha is left alone.
Color linear(Color c, float scale) {
    auto lin = [](float v) { return v <= 0.0f ? 0.0f : std::pow(v, 2.2f); };
    return {lin(c.r) * scale, lin(c.g) * scale, lin(c.b) * scale, c.a};
}

/// Whether a box can be seen through the view-projection matrix (a box against each
/// clip plane, Gribb-Hartmann).
bool boxInView(const Mat4& m, Vec3 lo, Vec3 hi) {
    // Each matrix row gives two planes: plane 3 has r = 1 and s = -1, so it is row 3 minus row 1,
    // the limit y <= w. Passing all six does not prove the box visible; one near a corner of the
    // view may be kept needlessly.
    for (int plane = 0; plane < 6; ++plane) {
        const int r = plane / 2;
        const float s = plane % 2 == 0 ? 1.0f : -1.0f;
        const float a = m.at(3, 0) + s * m.at(r, 0), b = m.at(3, 1) + s * m.at(r, 1);
        const float c = m.at(3, 2) + s * m.at(r, 2), d = m.at(3, 3) + s * m.at(r, 3);
        // The corner furthest along the plane's normal.
        const float x = a >= 0 ? hi.x : lo.x, y = b >= 0 ? hi.y : lo.y, z = c >= 0 ? hi.z : lo.z;
        if (a * x + b * y + c * z + d < 0) return false;
    }
    return true;
}

float distanceToBox(Vec3 p, Vec3 lo, Vec3 hi) {
    // At most one outer term is positive: for a box from 2 to 5, p.x = 1 gives 1, p.x = 7 gives 2
    // and p.x = 3 gives 0. A point inside has distance 0.
    const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

void gatherSceneLight(SceneLight& out, const QualityLevel& quality) {
    out = SceneLight{};
    if (const Light* fill = RenderSettings::fillLight()) {
        out.hasFill = true;
        out.fillDirection = fill->transform().forward().normalized();
        if (out.fillDirection.sqrLength() == 0) out.fillDirection = {0, -1, 0};
        out.fillColor = linear(fill->color, fill->intensity);
        out.fillFollowsView = fill->followsView;
    }
    if (const Light* sun = RenderSettings::sun())
        out.shadowStrength =
            std::isfinite(sun->shadowStrength) ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 1;
    out.exposure = RenderSettings::exposure();
    out.stars = quality.stars;
    out.surfaceRelief = quality.surfaceRelief;
}

// With fillFollowsView, a level forward of (0, 0, 1) gives about (0, -0.41, 0.91).
Vec3 fillDirectionFor(const SceneLight& light, Vec3 forward) {
    if (!light.fillFollowsView) return light.fillDirection;
    // From a little above the eye: faces and fronts, and the top of what is below.
    const Vec3 d = (forward.normalized() + Vec3{0, -0.45f, 0}).normalized();
    return d.sqrLength() > 0 ? d : light.fillDirection;
}

void pickOccluders(OccluderSet& out, const Mat4& viewProjection, Vec3 eye, int maxCount) {
    out.count = 0;
    const int limit = std::clamp(maxCount, 0, OccluderSet::kMax);
    if (limit == 0) return;
    struct Candidate {
        float distance;
        Vec3 lo, hi;
        const AmbientOccluder* o;
    };
    // Shade further away than this is too small to see.
    constexpr float kFarthest = 40.0f;
    // Kept from frame to frame: no allocation once it has grown.
    static thread_local std::vector<Candidate> found;
    found.clear();
    for (const AmbientOccluder* o : RenderRegistry::instance().occluders()) {
        if (!o->isActiveAndEnabled() || !(o->strength > 0.0f) || !(o->reach > 0.0f)) continue;
        Vec3 lo, hi;
        o->worldBox(lo, hi);
        const float reach = std::min(o->reach, 10.0f);
        const Vec3 r{reach, reach, reach};
        // The box is widened by its reach, because an occluder out of view can still shade a
        // surface in view.
        if (!boxInView(viewProjection, lo - r, hi + r)) continue;
        const float d = distanceToBox(eye, lo, hi);
        // A NaN distance would also break the ordering that the sort below relies on.
        if (!std::isfinite(d) || d > kFarthest) continue;
        found.push_back({d, lo, hi, o});
    }
    const auto n = std::min<std::size_t>(found.size(), static_cast<std::size_t>(limit));
    std::partial_sort(
        found.begin(), found.begin() + static_cast<std::ptrdiff_t>(n), found.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (std::size_t i = 0; i < n; ++i) {
        const Candidate& c = found[i];
        const float strength = std::clamp(c.o->strength, 0.0f, 1.0f);
        const bool room = c.o->shape == AmbientOccluder::Shape::Room;
        // The sign carries the shape: a room of strength 0.6 is stored as -0.6. This works because
        // zero strengths were filtered out above.
        out.min[i] = {c.lo.x, c.lo.y, c.lo.z, room ? -strength : strength};
        out.max[i] = {c.hi.x, c.hi.y, c.hi.z, std::min(c.o->reach, 10.0f)};
    }
    out.count = static_cast<int>(n);
}

} // namespace engine
