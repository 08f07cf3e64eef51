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
inline constexpr engine::Color pavement = engine::Color::rgb8(206, 198, 184);
inline constexpr engine::Color plaza = engine::Color::rgb8(214, 196, 170);
inline constexpr engine::Color grass = engine::Color::rgb8(122, 170, 98);
inline constexpr engine::Color foliage = engine::Color::rgb8(72, 132, 72);
inline constexpr engine::Color foliageLight = engine::Color::rgb8(112, 160, 84);
inline constexpr engine::Color trunk = engine::Color::rgb8(110, 78, 54);
inline constexpr engine::Color lampIron = engine::Color::rgb8(44, 50, 58);
inline constexpr engine::Color lampGlow = engine::Color::rgb8(255, 222, 160);
inline constexpr engine::Color glass = engine::Color::rgb8(160, 200, 220, 120);
inline constexpr engine::Color water = engine::Color::rgb8(96, 160, 200, 210);
inline constexpr engine::Color stone = engine::Color::rgb8(186, 180, 170);
inline constexpr engine::Color shopFloor = engine::Color::rgb8(226, 214, 190);
} // namespace palette

namespace P = palette;

inline constexpr std::array<Building, 18> kBuildings = {{
    // North side of Main Street, west to east.
    {"House_North_1", -58, -48, 7.5f, 18, 5.5f, P::peach, P::terracotta, P::white, Facing::South, Role::Home},
    {"House_North_2", -46, -37, 7.5f, 17, 6.0f, P::sage, P::slate, P::white, Facing::South, Role::Home},
    {"Cafe", -4, 4, 7.5f, 16, 5.0f, P::butter, P::terracotta, P::darkWood, Facing::South, Role::Cafe},
    {"Store", 6, 18, 7.5f, 19.5f, 4.2f, P::cream, P::slate, P::darkWood, Facing::South, Role::Store},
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
}};

/// Streets as rectangles of asphalt (minX, maxX, minZ, maxZ); pavements run along them.
struct Strip {
    float minX, maxX, minZ, maxZ;
};
inline constexpr Strip kMainStreet{-62, 62, -4, 4};
inline constexpr Strip kMarketLane{-33.5f, -26.5f, -62, 62};
inline constexpr float kPavementWidth = 3.0f;
/// The town square, north of Main Street and east of Market Lane.
inline constexpr Strip kSquare{-23.5f, -6.5f, 7.5f, 30};

} // namespace Vellmora::town
