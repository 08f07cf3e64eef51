#pragma once
// The plan of the town: streets, blocks and buildings on the ground plane.
// x runs east, z north, y up; one unit is one metre. The town spans about
// 120 x 120 m around the origin; Main Street runs east-west along z = 0 and
// Market Lane north-south along x = -30.
#include <array>
#include <string_view>

#include "engine/math/vec.h"

namespace Vellmora::town {

enum class Role { Home, Store, PlayerHouse, Seller, Civic, Cafe };
/// The side of the footprint the front door is on.
enum class Facing { North, South, East, West };

struct Building {
    std::string_view name;
    float minX, maxX, minZ, maxZ; ///< footprint
    float height;                 ///< eaves height; a pitched roof sits on top
    engine::Color wall;
    engine::Color roof;
    engine::Color trim;
    Facing front;
    Role role;
};

// A warm, sunny palette: cream and pastel walls, terracotta and slate roofs.
namespace palette {
inline constexpr engine::Color cream = engine::Color::rgb8(242, 230, 208);
inline constexpr engine::Color peach = engine::Color::rgb8(240, 190, 150);
inline constexpr engine::Color sage = engine::Color::rgb8(176, 199, 168);
inline constexpr engine::Color skyBlue = engine::Color::rgb8(166, 200, 218);
inline constexpr engine::Color butter = engine::Color::rgb8(245, 215, 140);
inline constexpr engine::Color rose = engine::Color::rgb8(226, 168, 168);
inline constexpr engine::Color lilac = engine::Color::rgb8(196, 180, 214);
inline constexpr engine::Color terracotta = engine::Color::rgb8(190, 98, 66);
inline constexpr engine::Color slate = engine::Color::rgb8(84, 96, 112);
inline constexpr engine::Color moss = engine::Color::rgb8(104, 128, 92);
inline constexpr engine::Color white = engine::Color::rgb8(248, 246, 240);
inline constexpr engine::Color darkWood = engine::Color::rgb8(96, 66, 46);
inline constexpr engine::Color wood = engine::Color::rgb8(150, 108, 72);
inline constexpr engine::Color asphalt = engine::Color::rgb8(78, 82, 88);
inline constexpr engine::Color kerb = engine::Color::rgb8(168, 164, 156);
inline constexpr engine::Color pavement = engine::Color::rgb8(198, 190, 176);
inline constexpr engine::Color plaza = engine::Color::rgb8(214, 196, 170);
inline constexpr engine::Color grass = engine::Color::rgb8(122, 170, 98);
inline constexpr engine::Color foliage = engine::Color::rgb8(72, 132, 72);
inline constexpr engine::Color foliageLight = engine::Color::rgb8(112, 160, 84);
inline constexpr engine::Color trunk = engine::Color::rgb8(110, 78, 54);
inline constexpr engine::Color lampIron = engine::Color::rgb8(44, 50, 58);
inline constexpr engine::Color lampGlow = engine::Color::rgb8(255, 222, 160);
inline constexpr engine::Color glass = engine::Color::rgb8(160, 200, 220, 120);
/// Windows of houses seen from the street: dark panes that mirror the sky.
inline constexpr engine::Color windowGlass = engine::Color::rgb8(84, 112, 134);
inline constexpr engine::Color awningRed = engine::Color::rgb8(200, 72, 60);
inline constexpr engine::Color porch = engine::Color::rgb8(120, 104, 92);
inline constexpr engine::Color water = engine::Color::rgb8(96, 160, 200, 210);
inline constexpr engine::Color stone = engine::Color::rgb8(186, 180, 170);
inline constexpr engine::Color shopFloor = engine::Color::rgb8(214, 184, 146);
} // namespace palette

namespace P = palette;

// clang-format off
inline constexpr std::array<Building, 22> kBuildings = {{
    // North side of Main Street, west to east.
    {"House_North_1", -58, -48, 7.5f, 18, 5.5f, P::peach, P::terracotta, P::white, Facing::South, Role::Home},
    {"House_North_2", -46, -37, 7.5f, 17, 6.0f, P::sage, P::slate, P::white, Facing::South, Role::Home},
    {"Cafe", -4, 4, 7.5f, 16, 5.0f, P::butter, P::terracotta, P::darkWood, Facing::South, Role::Cafe},
    // Set back behind a paved forecourt, so that its front and sign are seen whole.
    {"Store", 6, 18, 9.0f, 19.5f, 4.2f, P::cream, P::slate, P::darkWood, Facing::South, Role::Store},
    {"PlayerHouse", 24, 32, 7.5f, 16, 5.0f, P::skyBlue, P::terracotta, P::white, Facing::South, Role::PlayerHouse},
    {"House_North_3", 35, 44, 7.5f, 17, 6.5f, P::rose, P::slate, P::white, Facing::South, Role::Home},
    {"House_North_4", 47, 58, 7.5f, 18, 5.5f, P::lilac, P::terracotta, P::white, Facing::South, Role::Home},
    // South side of Main Street, west to east.
    {"House_South_1", -58, -48, -18, -7.5f, 6.0f, P::butter, P::slate, P::white, Facing::North, Role::Home},
    {"House_South_2", -46, -37, -17, -7.5f, 5.5f, P::cream, P::terracotta, P::darkWood, Facing::North, Role::Home},
    {"House_South_3", -22, -12, -17, -7.5f, 6.0f, P::skyBlue, P::terracotta, P::white, Facing::North, Role::Home},
    {"TownHall", -9, 4, -20, -7.5f, 8.0f, P::white, P::slate, P::stone, Facing::North, Role::Civic},
    {"Wholesale", 8, 18, -18, -7.5f, 5.0f, P::sage, P::moss, P::darkWood, Facing::North, Role::Seller},
    {"House_South_4", 22, 32, -17, -7.5f, 5.5f, P::rose, P::slate, P::white, Facing::North, Role::Home},
    {"House_South_5", 36, 46, -18, -7.5f, 6.5f, P::peach, P::terracotta, P::white, Facing::North, Role::Home},
    {"House_South_6", 48, 58, -17, -7.5f, 5.5f, P::lilac, P::slate, P::white, Facing::North, Role::Home},
    // Along Market Lane, beyond the main street.
    {"House_Lane_1", -46, -36.5f, 24, 34, 6.0f, P::cream, P::terracotta, P::darkWood, Facing::East, Role::Home},
    {"House_Lane_2", -46, -36.5f, -34, -24, 5.5f, P::sage, P::slate, P::white, Facing::East, Role::Home},
    {"House_Lane_3", -23.5f, -14, -34, -24, 6.0f, P::butter, P::terracotta, P::white, Facing::West, Role::Home},
    {"House_Lane_4", -23.5f, -14, 34, 43, 5.5f, P::peach, P::slate, P::white, Facing::West, Role::Home},
    {"House_Lane_5", -46, -36.5f, 40, 49, 6.5f, P::rose, P::terracotta, P::white, Facing::East, Role::Home},
    {"House_Lane_6", -46, -36.5f, -48, -39, 5.5f, P::lilac, P::terracotta, P::white, Facing::East, Role::Home},
    {"House_Lane_7", -23.5f, -14, -48, -39, 6.0f, P::sage, P::terracotta, P::darkWood, Facing::West, Role::Home},
}};
// clang-format on

/// Streets as rectangles of asphalt (minX, maxX, minZ, maxZ); pavements run along them.
struct Strip {
    float minX, maxX, minZ, maxZ;
};
inline constexpr Strip kMainStreet{-64, 64, -4, 4};
inline constexpr Strip kMarketLane{-33.5f, -26.5f, -64, 64};
/// Main Street's pavements reach the house fronts at z = +-7.5; the lane's reach the
/// fronts at x = -36.5 and -23.5.
inline constexpr float kMainPavementWidth = 3.5f;
inline constexpr float kLanePavementWidth = 3.0f;
/// Half the side of the walkable town (the hedge runs along it).
inline constexpr float kTownHalf = 64.0f;
/// The town square, north of Main Street and east of Market Lane.
inline constexpr Strip kSquare{-23.5f, -6.5f, 7.5f, 30};
/// The fountain in the middle of the square (x, z).
inline constexpr engine::Vec2 kFountain{-15, 19};
/// The store's forecourt, between the pavement and its front.
inline constexpr Strip kForecourt{6, 18, 7.5f, 9.0f};
/// The alley between the store and the player's house, where deliveries land.
inline constexpr Strip kAlley{18, 24, 7.5f, 19.5f};

// Heights of the walkable surfaces (tops, metres). Every step between neighbours stays
// below the navigation climb (0.35) and the player's step offset (0.3).
inline constexpr float kGroundTop = 0.0f;
inline constexpr float kAsphaltTop = 0.02f;
inline constexpr float kPavementTop = 0.15f;
inline constexpr float kKerbTop = 0.17f;
inline constexpr float kKerbWidth = 0.25f;
/// Floors of the buildings one walks into, and the steps of the home doorways.
inline constexpr float kFloorTop = 0.18f;

/// Home doorways: the opening a door leaf fills, and how deep the porch behind it is
/// (the leaf swings inwards into it).
inline constexpr float kHomeDoorWidth = 1.2f;
inline constexpr float kHomeDoorHeight = 2.3f;
inline constexpr float kHomePorchDepth = 1.3f;
/// The store's doorway in the middle of its front.
inline constexpr float kStoreDoorWidth = 1.4f;
inline constexpr float kStoreDoorHeight = 2.4f;
/// Outer walls of the buildings one walks into.
inline constexpr float kWallThickness = 0.25f;
/// Where people wait outside a doorway: this far out from the front.
inline constexpr float kDoorTargetDistance = 0.8f;
/// The hinge line of a door leaf lies this far inside the front.
inline constexpr float kHingeInset = 0.06f;

/// The height of the walkable surface at (x, z) outside the buildings: asphalt on the
/// streets, raised pavements beside them and in the square, grass elsewhere.
constexpr float surfaceHeight(float x, float z) {
    const Strip& m = kMainStreet;
    const Strip& l = kMarketLane;
    if ((z > m.minZ && z < m.maxZ) || (x > l.minX && x < l.maxX)) return kAsphaltTop;
    const bool byMain = z > m.minZ - kMainPavementWidth && z < m.maxZ + kMainPavementWidth;
    const bool byLane = x > l.minX - kLanePavementWidth && x < l.maxX + kLanePavementWidth;
    const Strip& s = kSquare;
    const bool inSquare = x >= s.minX && x <= s.maxX && z >= s.minZ && z <= s.maxZ;
    const Strip& a = kAlley;
    const bool inAlley = x >= a.minX && x <= a.maxX && z >= a.minZ && z <= a.maxZ;
    const Strip& f = kForecourt;
    const bool inForecourt = x >= f.minX && x <= f.maxX && z >= f.minZ && z <= f.maxZ;
    return byMain || byLane || inSquare || inAlley || inForecourt ? kPavementTop : kGroundTop;
}

/// Street lamps: positions on the pavements (x, z); the post stands at pavement height.
// clang-format off
inline constexpr std::array<engine::Vec2, 26> kLamps = {{
    // Main Street, north pavement (near the kerb).
    {-56, 4.6f}, {-44, 4.6f}, {-20, 4.6f}, {-10, 4.6f}, {5, 4.6f}, {21, 4.6f}, {34, 4.6f}, {50, 4.6f},
    // Main Street, south pavement.
    {-50, -4.6f}, {-38.5f, -4.6f}, {-17, -4.6f}, {-3, -4.6f}, {6.5f, -4.6f}, {20, -4.6f}, {34, -4.6f},
    {47, -4.6f}, {60, -4.6f},
    // Market Lane.
    {-34.1f, 16}, {-34.1f, 36}, {-34.1f, -18}, {-34.1f, -44}, {-25.9f, 38}, {-25.9f, -20}, {-25.9f, -44},
    // The square's north corners.
    {-22.5f, 29}, {-7.5f, 29},
}};
// clang-format on

/// Trees: trunk position (x, z) and crown radius.
struct Tree {
    float x, z, crown;
};
// clang-format off
inline constexpr std::array<Tree, 44> kTrees = {{
    // The square.
    {-21.5f, 10, 2.0f}, {-8.5f, 10, 2.0f}, {-21.5f, 26.5f, 2.2f}, {-8.5f, 26.5f, 2.2f},
    // Lane verges and corners.
    {-38.5f, 20, 2.0f}, {-38.5f, 56, 2.4f}, {-21, 50, 2.2f}, {-38.5f, -20, 2.1f}, {-21, -55, 2.3f},
    {-38.5f, -56, 2.0f}, {-10, 38, 2.3f}, {-10, -30, 2.1f},
    // Back gardens north of Main Street.
    {-53, 24, 2.6f}, {-50, 28, 2.2f}, {-2, 22, 2.5f}, {4, 29, 2.1f}, {14, 26, 2.7f}, {22, 24, 2.0f},
    {30, 22, 2.4f}, {40, 25, 2.6f}, {52, 24, 2.3f}, {58, 34, 2.5f}, {8, 40, 2.8f}, {26, 38, 2.4f},
    {44, 42, 2.9f}, {-2, 48, 2.6f}, {18, 52, 2.5f}, {36, 56, 2.7f}, {54, 50, 2.4f}, {-54, 40, 2.5f},
    // Back gardens south of Main Street.
    {-53, -26, 2.4f}, {-50, -21, 2.0f}, {-4, -27, 2.6f}, {12, -25, 2.4f}, {27, -24, 2.2f}, {41, -26, 2.5f},
    {53, -24, 2.3f}, {-6, -42, 2.7f}, {16, -40, 2.5f}, {34, -44, 2.8f}, {52, -40, 2.4f}, {4, -54, 2.6f},
    {26, -56, 2.5f}, {-54, -42, 2.5f},
}};
// clang-format on

/// Benches: seat centre (x, z) and the yaw the sitter faces (degrees; 0 faces north).
struct Bench {
    float x, z, yaw;
};
// clang-format off
inline constexpr std::array<Bench, 8> kBenches = {{
    // Round the fountain, facing it.
    {-15, 13.2f, 0}, {-15, 24.8f, 180}, {-20.8f, 19, 90}, {-9.2f, 19, 270},
    // Along Main Street, facing the road.
    {-12, 6.8f, 180}, {45.5f, -6.8f, 0}, {-40.5f, -6.8f, 0}, {25.8f, 6.8f, 180},
}};
// clang-format on

} // namespace Vellmora::town
