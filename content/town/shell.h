#pragma once
// Walls of the buildings one walks into (the store, the player's house, the
// wholesaler's shed): solid boxes round the openings for doors and windows, and the
// thin colliders over their inner faces that posters can touch.
#include <vector>

#include "content/town/facade.h"

namespace Vellmora::town {

/// An opening in a wall: from `u0` to `u1` along it, `bottom` to `top` above ground.
struct Hole {
    float u0, u1, bottom, top;
};
/// A solid rectangle of a wall, in the same terms.
struct WallPart {
    float u0, u1, v0, v1;
};

/// A wall `length` long (centred on the face), `height` tall, reaching `thickness`
/// inwards from the face, with the holes (which must not overlap along the wall) cut
/// out. Returns its solid parts.
std::vector<WallPart> hollowWall(Blocks& b, engine::Transform* frame, const Face& face,
                                 float length, float thickness, float height,
                                 std::vector<Hole> holes, engine::MaterialPtr material);

/// Thin colliders tagged "Wall" over the inner faces of `parts` (clipped to `uMin` to
/// `uMax` along the wall and to `floor` and above), 3 cm proud of the face. Each one's
/// forward points from the room into the wall, so that something turned like it faces
/// the room. Returns how many were made.
int wallFaces(Blocks& b, engine::Transform* frame, const Face& face, float thickness,
              const std::vector<WallPart>& parts, float uMin, float uMax, float floor);

/// Height of the dado rail above the floor: linings change material there.
inline constexpr float kDadoHeight = 1.05f;

/// Thin boards over the inner faces of `parts` (clipped like wallFaces): `upper`
/// above the dado rail, `lower` below it (null: `upper` all the way down), and a
/// `skirting` band along the floor (null: none).
void lining(Blocks& b, engine::Transform* frame, const Face& face, float thickness,
            const std::vector<WallPart>& parts, float uMin, float uMax, float floor,
            const engine::MaterialPtr& upper, const engine::MaterialPtr& lower,
            const engine::MaterialPtr& skirting);

} // namespace Vellmora::town
