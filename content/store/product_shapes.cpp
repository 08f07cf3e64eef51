#include "content/store/product_shapes.h"

#include <cmath>

namespace Vellmora::content {

namespace {

/// Builds a profile from (radius, height) pairs given as fractions of the radius and
/// the height, each with the paint of the segment that ends at it.
struct Outline {
    float R, H;
    TurnedShape shape;
    void start() { shape.points.push_back({0, 0}); }
    void to(float r, float y, Paint p) {
        shape.points.push_back({r * R, y * H});
        shape.paints.push_back(p);
    }
};

} // namespace

float girth(float r, int sides) {
    return static_cast<float>(sides) * 2.0f * r * std::sin(engine::kPi / static_cast<float>(sides));
}

std::optional<TurnedShape> turnedShape(const ProductLook& look) {
    using P = Paint;
    const float R = look.size.x * 0.5f, H = look.size.y;
    Outline o{R, H, {}};
    o.shape.sides = look.sides;
    float lo = 0, hi = 0;
    switch (look.shape) {
    case ProductShape::Bottle:
        lo = 0.28f, hi = 0.58f;
        o.start();
        o.to(1, 0, P::Body);
        o.to(1, lo, P::Body);
        o.to(1, hi, P::Label);
        o.to(1, 0.64f, P::Body);
        o.to(0.5f, 0.78f, P::Body);
        o.to(0.38f, 0.88f, P::Body);
        o.to(0.46f, 0.88f, P::Accent);
        o.to(0.46f, 1, P::Accent);
        o.to(0, 1, P::Accent);
        break;
    case ProductShape::SquareBottle:
        // The outline's radius reaches the corners; the faces are the width apart.
        o.R = R * std::sqrt(2.0f);
        o.shape.sides = 4;
        o.shape.twistDegrees = 45;
        lo = 0.2f, hi = 0.55f;
        o.start();
        o.to(1, 0, P::Body);
        o.to(1, lo, P::Body);
        o.to(1, hi, P::Label);
        o.to(1, 0.62f, P::Body);
        o.to(0.3f, 0.76f, P::Body);
        o.to(0.26f, 0.86f, P::Body);
        o.to(0.34f, 0.86f, P::Accent);
        o.to(0.34f, 1, P::Accent);
        o.to(0, 1, P::Accent);
        break;
    case ProductShape::WineBottle:
        lo = 0.14f, hi = 0.46f;
        o.start();
        o.to(1, 0, P::Body);
        o.to(1, lo, P::Body);
        o.to(1, hi, P::Label);
        o.to(1, 0.56f, P::Body);
        o.to(0.5f, 0.68f, P::Body);
        o.to(0.3f, 0.78f, P::Body);
        o.to(0.33f, 0.8f, P::Accent);
        o.to(0.33f, 1, P::Accent);
        o.to(0, 1, P::Accent);
        break;
    case ProductShape::Can:
        lo = 0.3f, hi = 0.72f;
        o.start();
        o.to(0.8f, 0, P::Accent);
        o.to(1, 0.07f, P::Accent);
        o.to(1, lo, P::Body);
        o.to(1, hi, P::Label);
        o.to(1, 0.92f, P::Body);
        o.to(0.84f, 0.97f, P::Accent);
        o.to(0.86f, 1, P::Accent);
        o.to(0, 1, P::Accent);
        break;
    case ProductShape::Tin:
        lo = 0.22f, hi = 0.74f;
        o.start();
        o.to(1, 0, P::Accent);
        o.to(1, 0.06f, P::Accent);
        o.to(1, lo, P::Body);
        o.to(1, hi, P::Label);
        o.to(1, 0.88f, P::Body);
        o.to(1.03f, 0.88f, P::Accent);
        o.to(1.03f, 1, P::Accent);
        o.to(0, 1, P::Accent);
        break;
    case ProductShape::Jar:
        lo = 0.16f, hi = 0.68f;
        o.start();
        o.to(0.9f, 0, P::Body);
        o.to(1, 0.05f, P::Body);
        o.to(1, lo, P::Body);
        o.to(1, hi, P::Label);
        o.to(1, 0.74f, P::Body);
        o.to(0.84f, 0.79f, P::Body);
        o.to(0.9f, 0.79f, P::Accent);
        o.to(0.9f, 1, P::Accent);
        o.to(0, 1, P::Accent);
        break;
    default:
        return std::nullopt;
    }
    o.shape.labelBottom = lo * H;
    o.shape.labelTop = hi * H;
    o.shape.labelRadius = o.R;
    return o.shape;
}

} // namespace Vellmora::content
