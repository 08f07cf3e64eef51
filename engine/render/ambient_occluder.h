#pragma once
// Soft shade where light from around is held back: in the corners of a room and
// along the edges where its walls meet the floor and the ceiling, and on the floor
// and walls around something standing there (a shelf, a counter). Cheap stand-ins for
// ambient occlusion that the lit shader evaluates for the few occluders near the
// camera; only light from around (ambient and bounce) is shaded, and a little of the
// lamps' light.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class AmbientOccluder : public Component {
public:
    enum class Shape {
        Room,  ///< shades the inside of the box near its faces; the fill light (the
               ///< moon) hardly reaches inside
        Block, ///< shades what lies outside the box and faces it
    };

    AmbientOccluder() = default;
    AmbientOccluder(Shape s, Vec3 boxSize, Vec3 boxCenter = {})
        : shape(s), center(boxCenter), size(boxSize) {}

    Shape shape = Shape::Block;
    /// The box in the object's own space (metres before the object's scale).
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    /// How much of the light from around is held back at the box (0 to 1).
    float strength = 0.5f;
    /// Metres from the box over which the shade fades out.
    float reach = 0.6f;

    /// The box in world space, axis-aligned around the object's turned box.
    void worldBox(Vec3& min, Vec3& max) const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
