#pragma once
// Smooth, closed shapes for people's bodies and hands, gathered into one mesh: limbs
// are capsules whose round ends are centred on their joints, so that two limbs that
// meet at a joint share the same ball there and show no gap however the joint turns.
// Every shape has shared, smooth normals (no facets along a limb).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/render/mesh.h"

namespace Vellmora::content {

class BodyShapes {
public:
    /// An ellipsoid of `radii` round `centre`, turned by `turn`.
    void ellipsoid(engine::Vec3 centre, engine::Vec3 radii, int rings, int sides,
                   engine::Quat turn = engine::Quat::identity());
    /// A capsule from the ball of radius `ra` round `a` to the ball of radius `rb` round
    /// `b`, its side tangent to both balls (a limb that tapers from one joint to the
    /// next). `flatten` squeezes it across its length along the axis it is given (a
    /// hand's palm): 1 keeps it round.
    void capsule(engine::Vec3 a, engine::Vec3 b, float ra, float rb, int sides,
                 float flatten = 1.0f, engine::Vec3 flatAxis = {0, 0, 1});
    /// A turned shape round the y axis: `profile` runs from the bottom centre up the
    /// outside to the top centre; normals come from the profile's slope. `depth`
    /// scales it along z (an oval torso); a point's `forward` pushes the front of its
    /// ring out (a belly, a chest).
    struct ProfilePoint {
        float r = 0, y = 0;
        float forward = 0; ///< moves this ring forwards (+z), metres
    };
    void lathe(const std::vector<ProfilePoint>& profile, int sides, float depth = 1.0f);

    std::size_t triangleCount() const { return idx_.size() / 3; }
    engine::MeshPtr build(const std::string& name) const;

private:
    std::uint32_t vertex(engine::Vec3 p, engine::Vec3 n);
    /// Joins ring `lo` to ring `hi` (equal sizes), each triangle facing along its normals.
    void band(const std::vector<std::uint32_t>& lo, const std::vector<std::uint32_t>& hi);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    std::vector<engine::Vec3> v_, n_;
    std::vector<std::uint32_t> idx_;
};

} // namespace Vellmora::content
