// The places people use: where customers appear (beside the homes' doors), where they
// wander to (pavements, the square, the store's entrance), where bins and loose props
// go, and where the player wakes up.
#include <array>
#include <cmath>
#include <string>

#include "content/town/town_parts.h"
#include "content/town/town_plan.h"

namespace Vellmora::town {

using engine::Vec2;
using engine::Vec3;

namespace {

// Wandering targets (x, z), clear of lamps, trees, benches and doorways.
constexpr std::array<Vec2, 24> kTargets = {{
    // In front of the store's entrance.
    {10.0f, 5.6f},
    {14.0f, 5.6f},
    {12.2f, 4.9f},
    // Main Street, north pavement.
    {-52, 5.8f},
    {-40, 5.9f},
    {-15, 5.8f},
    {0, 5.8f},
    {29, 5.8f},
    {41, 5.8f},
    {55, 5.8f},
    // Main Street, south pavement.
    {-53, -5.9f},
    {-42, -5.9f},
    {-13, -5.9f},
    {-2.5f, -5.9f},
    {16.5f, -5.9f},
    {27, -5.9f},
    {42, -5.9f},
    // Market Lane.
    {-35, 26},
    {-35, -31},
    {-25, 46},
    {-25, -36},
    // The square, round the fountain.
    {-15, 14.8f},
    {-10.8f, 19},
    {-15, 28.3f},
}};

// Spots for bins (x, z, yaw the bin faces).
struct Spot {
    float x, z, yaw;
};
constexpr std::array<Spot, 5> kBins = {{
    {5.0f, 6.9f, 180},
    {19.0f, 6.9f, 180},
    {7.0f, -6.9f, 0},
    {-22.6f, 15.0f, 90},
    {-7.4f, 23.0f, 270},
}};

// Free spots on pavements and in the square for loose boxes, money bags and papers.
constexpr std::array<Vec2, 12> kPropSpots = {{
    {-47, 6.6f},
    {2.5f, -6.6f},
    {24.5f, -6.6f},
    {38, 6.8f},
    {-18.5f, 27.5f},
    {-11.5f, 11.8f},
    {22.8f, 18.2f},
    {-35, 42},
    {-25, -52},
    {51, -6.6f},
    {-56, -6.6f},
    {-25.1f, 12.5f},
}};

engine::GameObject& point(Blocks& b, engine::Transform* parent, const std::string& name, Vec2 at,
                          float yaw = 0) {
    return b.group(name, parent, {at.x, surfaceHeight(at.x, at.y), at.y}, yaw);
}

} // namespace

void buildPeoplePoints(TownBuild& t) {
    Blocks& b = t.blocks;
    content::TownAnchors& a = t.anchors;
    engine::GameObject& group = b.group("People points", t.root, {});
    engine::Transform* g = &group.transform();

    for (std::size_t i = 0; i < kTargets.size(); ++i)
        a.targetPoints.push_back(&point(b, g, "Target point " + std::to_string(i), kTargets[i]));

    // Customers appear in the middle of the pavement a little beside each home door.
    for (std::size_t i = 0; i < a.houseDoorways.size(); ++i) {
        const engine::Transform& hinge = a.houseDoorways[i]->transform();
        const Vec3 out = hinge.forward(), side = hinge.right();
        const float pavement = std::fabs(out.z) > 0.5f ? kMainPavementWidth : kLanePavementWidth;
        const Vec3 p = hinge.position() + out * (pavement * 0.5f + kHingeInset) +
                       side * (kHomeDoorWidth * 0.5f + 1.6f);
        a.spawnPoints.push_back(&point(b, g, "Spawn point " + std::to_string(i), {p.x, p.z}));
    }

    for (std::size_t i = 0; i < kBins.size(); ++i)
        a.binSpots.push_back(
            &point(b, g, "Bin spot " + std::to_string(i), {kBins[i].x, kBins[i].z}, kBins[i].yaw));
    for (std::size_t i = 0; i < kPropSpots.size(); ++i)
        a.propSpots.push_back(&point(b, g, "Prop spot " + std::to_string(i), kPropSpots[i]));

    // The player wakes up at the street side of the pavement before the store, looking
    // at its doorway.
    const Vec3 door = a.storeDoorway ? a.storeDoorway->transform().position() : Vec3{12, 0, 7.5f};
    a.playerSpawn = &point(b, g, "Player spawn", {12.0f, kMainStreet.maxZ + 0.8f});
    a.playerSpawn->transform().lookAt({12.0f, a.playerSpawn->transform().position().y, door.z});
}

} // namespace Vellmora::town
