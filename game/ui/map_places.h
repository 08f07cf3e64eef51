#pragma once
// The labelled places of the town map. Each place has a pin exactly over it on the
// map's picture and a name just above the pin; names that would overlap each other or
// the player's marker move apart, the pins stay. A place beyond the picture's edge is
// shown on the edge in its direction, fainter. The north mark is one more such point,
// far to the north, so that it rides round the edge as the map turns with the player.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"

namespace Vellmora {

class MapPlaces : public engine::Component {
public:
    struct Place {
        engine::Ref<engine::GameObject> target;
        /// Children of `picture`'s area, anchored at its centre.
        engine::Ref<engine::ui::RectTransform> pin;
        engine::Ref<engine::ui::RectTransform> label;
        /// Set each frame: the place is beyond the picture's edge.
        bool offMap = false;
    };

    /// The map camera (orthographic, looking down) whose picture is shown.
    engine::Ref<engine::Camera> mapCamera;
    /// The widget that shows the camera's picture.
    engine::Ref<engine::ui::RectTransform> picture;
    std::vector<Place> places;
    /// The north mark, anchored at the picture's centre like the pins.
    engine::Ref<engine::ui::RectTransform> north;
    /// The player's marker in the middle: names keep off it.
    engine::Vec2 markerSize{48, 48};
    /// Canvas units kept between a pin on the edge and the picture's edge.
    float edgeInset = 30;
    /// Canvas units between a pin and the bottom of its name.
    float labelGap = 8;
    /// How opaque a place on the edge is.
    float offMapAlpha = 0.7f;

    void onLateUpdate() override;

    /// Where `world` shows on a picture of `pictureSize` canvas units drawn by `camera`,
    /// in canvas units from the picture's centre. A point beyond the picture less `inset`
    /// on any side is moved along the line from the centre onto that inner edge, and
    /// `offMap` is set.
    static engine::Vec2 OnPicture(const engine::Camera& camera, engine::Vec2 pictureSize,
                                  engine::Vec3 world, float inset, bool& offMap);

    /// Rectangles (centre, size) moved up or down, in order, until none overlaps an
    /// earlier one or the fixed `obstacle`; each stays within `bounds` half-extents.
    struct Box {
        engine::Vec2 centre, size;
    };
    static void Separate(std::vector<Box>& boxes, const Box& obstacle, engine::Vec2 halfBounds);
};

} // namespace Vellmora
