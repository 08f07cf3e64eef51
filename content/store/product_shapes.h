#pragma once
// The outlines of the turned product shapes (bottles, cans, tins, jars), shared by
// the meshes and the pictures so that both show the same silhouette.
#include <optional>
#include <vector>

#include "content/store/mesh_builder.h"
#include "content/store/product_look.h"

namespace Vellmora::content {

/// Which colour of the kind's texture a part of the product takes.
enum class Paint { Body, Accent, LabelGround, Ink, Label };

struct TurnedShape {
    std::vector<ProfilePoint> points; ///< bottom centre, up the outside, top centre
    std::vector<Paint> paints;        ///< one per segment
    int sides = 12;
    float twistDegrees = 0;
    float labelBottom = 0, labelTop = 0; ///< heights of the label band
    float labelRadius = 0;               ///< the body's radius at the label
};

/// The turned outline of a kind, or nothing for shapes that are not turned.
std::optional<TurnedShape> turnedShape(const ProductLook& look);

/// Distance round a turned shape at radius `r` (a polygon of `sides`).
float girth(float r, int sides);

} // namespace Vellmora::content
