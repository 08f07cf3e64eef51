#pragma once
// How a product kind looks: its shape, its size, its colours and the picture on its
// label. Shapes differ by silhouette first (a can, a bottle, a carton, a jar, fruit,
// bread ...), colours second, so that kinds tell apart at a glance on a phone.
#include "engine/math/vec.h"

namespace Vellmora::content {

enum class ProductShape {
    Bottle,       ///< round bottle with a shoulder and a neck
    SquareBottle, ///< four-sided bottle, a flat face to the front
    WineBottle,   ///< tall bottle with a long neck and a foil top
    Can,          ///< drinks can with rims
    Tin,          ///< wide tin with a lid
    Jar,          ///< jar with a lid (round, or six-sided with `sides` 6)
    Carton,       ///< carton with a gable top and a cap
    Packet,       ///< upright box, label on the front (cereal, chocolate)
    EggBox,       ///< low box with a row of domes
    Loaf,         ///< bread: an arched loaf lying front to back
    Fruit,        ///< round fruit with a stalk (and a leaf in the label colour)
    Wedge,        ///< cheese wedge
};

/// The picture printed in the middle of the label.
enum class Emblem {
    None,
    Wave,
    Drop,
    Scores,
    Heart,
    Eggs,
    Bowl,
    Sun,
    Holes,
    Honeycomb,
    Bean,
    Leaf,
    Grapes
};

struct ProductLook {
    ProductShape shape = ProductShape::Can;
    /// Width (x), height (y) and depth (z) in metres; round shapes use the width as
    /// their diameter. The product stands on its origin, front to -z.
    engine::Vec3 size{0.08f, 0.15f, 0.08f};
    engine::Color body;   ///< the main colour (glass, tin, wrapper, peel)
    engine::Color accent; ///< caps, lids, rims, stalks, foil
    engine::Color label;  ///< the label's ground (a fruit's leaf)
    engine::Color ink;    ///< the emblem on the label
    Emblem emblem = Emblem::None;
    float glossiness = 0.3f;
    int sides = 12; ///< facets round a turned shape
};

} // namespace Vellmora::content
