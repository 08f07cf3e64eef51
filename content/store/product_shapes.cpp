/*
 * Scales a fixed outline, chosen by the product's shape, to that product's size. The outlines are
 * tables of fractions, so one serves products of different sizes; `turnedShape` picks one,
 * multiplies it out and hands back points, segment paints and the label band together. `girth`
 * then gives the distance round such a shape at a given radius.
 */
#include "content/store/product_shapes.h"

#include <cmath>

namespace Vellmora::content {

namespace {

/// One point of an outline as fractions of the shape's radius and height, with the
/// paint of the segment that ends at it. Every outline starts at the bottom centre.
struct Step {
    float r, y;
    Paint paint;
};

// The label heights repeat the y values at which the Label segment starts and ends, so change both
// together. Radius is 1 at both ends, which lets `labelRadius` be plain R.
struct Outline {
    std::vector<Step> steps;
    float labelBottom, labelTop; ///< fractions of the height
};

constexpr Paint B = Paint::Body, A = Paint::Accent, L = Paint::Label;

// clang-format off
const Outline kBottle{{{1, 0, B}, {1, 0.28f, B}, {1, 0.58f, L}, {1, 0.64f, B}, {0.5f, 0.78f, B},
                       {0.38f, 0.88f, B}, {0.46f, 0.88f, A}, {0.46f, 1, A}, {0, 1, A}},
                      0.28f, 0.58f};
const Outline kSquareBottle{{{1, 0, B}, {1, 0.2f, B}, {1, 0.55f, L}, {1, 0.62f, B}, {0.3f, 0.76f, B},
                             {0.26f, 0.86f, B}, {0.34f, 0.86f, A}, {0.34f, 1, A}, {0, 1, A}},
                            0.2f, 0.55f};
const Outline kWineBottle{{{1, 0, B}, {1, 0.14f, B}, {1, 0.46f, L}, {1, 0.56f, B}, {0.5f, 0.68f, B},
                           {0.3f, 0.78f, B}, {0.33f, 0.8f, A}, {0.33f, 1, A}, {0, 1, A}},
                          0.14f, 0.46f};
const Outline kCan{{{0.8f, 0, A}, {1, 0.07f, A}, {1, 0.3f, B}, {1, 0.72f, L}, {1, 0.92f, B},
                    {0.84f, 0.97f, A}, {0.86f, 1, A}, {0, 1, A}},
                   0.3f, 0.72f};
// The lid's 1.03 makes it overhang the body; the two steps at 0.88 form the flat ring beneath it.
const Outline kTin{{{1, 0, A}, {1, 0.06f, A}, {1, 0.22f, B}, {1, 0.74f, L}, {1, 0.88f, B},
                    {1.03f, 0.88f, A}, {1.03f, 1, A}, {0, 1, A}},
                   0.22f, 0.74f};
const Outline kJar{{{0.9f, 0, B}, {1, 0.05f, B}, {1, 0.16f, B}, {1, 0.68f, L}, {1, 0.74f, B},
                    {0.84f, 0.79f, B}, {0.9f, 0.79f, A}, {0.9f, 1, A}, {0, 1, A}},
                   0.16f, 0.68f};
// clang-format on

} // namespace

// Adds up the polygon's chords, not the circle's arc: 4 sides at radius 1 give about 5.66, not
// 6.28. `sides` must not be 0.
float girth(float r, int sides) {
    return static_cast<float>(sides) * 2.0f * r * std::sin(engine::kPi / static_cast<float>(sides));
}

std::optional<TurnedShape> turnedShape(const ProductLook& look) {
    // Only the width sets the radius; `size.z` is not read.
    float R = look.size.x * 0.5f;
    const float H = look.size.y;
    TurnedShape shape;
    shape.sides = look.sides;
    const Outline* outline = nullptr;
    switch (look.shape) {
    case ProductShape::Bottle:
        outline = &kBottle;
        break;
    case ProductShape::SquareBottle:
        // The outline's radius reaches the corners; the faces are the width apart.
        outline = &kSquareBottle;
        // Width 0.075 gives R of about 0.053. This must precede the loop, which scales every point
        // by R.
        R *= std::sqrt(2.0f);
        shape.sides = 4;
        shape.twistDegrees = 45;
        break;
    case ProductShape::WineBottle:
        outline = &kWineBottle;
        break;
    case ProductShape::Can:
        outline = &kCan;
        break;
    case ProductShape::Tin:
        outline = &kTin;
        break;
    case ProductShape::Jar:
        outline = &kJar;
        break;
    default:
        return std::nullopt;
    }
    // This point has no paint, so paint i belongs to the segment from point i to point i + 1.
    shape.points.push_back({0, 0});
    for (const Step& s : outline->steps) {
        shape.points.push_back({s.r * R, s.y * H});
        shape.paints.push_back(s.paint);
    }
    shape.labelBottom = outline->labelBottom * H;
    shape.labelTop = outline->labelTop * H;
    shape.labelRadius = R;
    return shape;
}

} // namespace Vellmora::content
