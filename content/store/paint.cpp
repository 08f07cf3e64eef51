/*
 * Paints shapes into a grid of float colours and turns the result into a texture or sprite.
 * Positions are given as fractions of the canvas; most shapes convert them to pixels and hand
 * shade() a function that tells from a signed distance how much of a pixel is covered. shade()
 * walks the pixels round the shape and blend() lays the colour over what is there, so later calls
 * cover earlier ones. Gradients and images go to blend() directly, without the soft edge.
 */
#include "content/store/paint.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Vellmora::content::paint {

using engine::Color;
using engine::Vec2;

namespace {

/// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) at
/// the pixel centre is `d`: a one-pixel ramp across the edge.
float coverageOf(float d) {
    // An edge through the pixel's centre gives 0.5; half a pixel inside gives 1 and half a pixel
    // outside 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.sqrLength();
    // Clamping t makes the ends round. A segment of no length takes t = 0 and measures from the
    // point a, so a line between equal points is a dot.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).length();
}

/// Distance from the centre-relative point `p` to an ellipse of radii `r` (all in
/// pixels), negative inside; a close approximation that is exact on circles.
float ellipseDistance(Vec2 p, Vec2 r) {
    // k0 is 1 on the edge, and dividing by k1 turns the excess into pixels. On a circle of radius
    // 10, a point 15 out has k0 = 1.5 and k1 = 0.15, giving 1.5 * 0.5 / 0.15 = 5.
    const float k0 = Vec2{p.x / r.x, p.y / r.y}.length();
    const float k1 = Vec2{p.x / (r.x * r.x), p.y / (r.y * r.y)}.length();
    // At the very centre the division would be by zero; the nearest edge is the shorter radius
    // away.
    if (k1 <= 0) return -std::min(r.x, r.y);
    return k0 * (k0 - 1.0f) / k1;
}

} // namespace

Color darker(Color c, float amount) {
    const float k = 1.0f - amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Closes a share of the gap to white: 0.5 with an amount of 0.08 becomes 0.54. Alpha is kept.
Color lighter(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

// At least one pixel each way, so the clamps to w_ - 1 and h_ - 1 elsewhere have a valid range.
// px_ is sized from w_ and h_, so the class must declare those two first.
Canvas::Canvas(int width, int height, Color background)
    : w_(std::max(width, 1)), h_(std::max(height, 1)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), background) {}

Canvas::Canvas(const engine::Texture& texture)
    : w_(std::max(texture.width(), 1)), h_(std::max(texture.height(), 1)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), Color::clear()) {
    const auto& rgba = texture.pixels();
    // Four bytes to a pixel; if the data runs short, the remaining pixels stay clear.
    for (std::size_t i = 0; i < px_.size() && i * 4 + 3 < rgba.size(); ++i)
        px_[i] = {rgba[i * 4] / 255.0f, rgba[i * 4 + 1] / 255.0f, rgba[i * 4 + 2] / 255.0f,
                  rgba[i * 4 + 3] / 255.0f};
}

// Replaces every pixel, alpha included, where the shapes blend.
void Canvas::fill(Color c) {
    std::fill(px_.begin(), px_.end(), c);
}

void Canvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = c.a * coverage;
    if (a <= 0) return;
    Color& d = px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) +
                   static_cast<std::size_t>(x)];
    // Straight-alpha "over".
    const float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    // What still shows of the old pixel. Red at alpha 0.5 over opaque white keeps 0.5 and gives
    // (1, 0.5, 0.5); over a clear pixel nothing is kept and the red stays pure at alpha 0.5.
    const float keep = d.a * (1 - a);
    d = {(c.r * a + d.r * keep) / outA, (c.g * a + d.g * keep) / outA,
         (c.b * a + d.b * keep) / outA, outA};
}

template <class Coverage>
void Canvas::shade(float x0, float y0, float x1, float y1, Color c, Coverage coverage) {
    // One pixel wider than the shape on each side, so that the soft edge is not cut off: 0.25 to
    // 0.5 on a width of 64 walks 15 to 33.
    const int px0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) * w_)) - 1);
    const int px1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max(x0, x1) * w_)) + 1);
    const int py0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) * h_)) - 1);
    const int py1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max(y0, y1) * h_)) + 1);
    for (int y = py0; y <= py1; ++y)
        for (int x = px0; x <= px1; ++x) {
            const float cov = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (cov > 0) blend(x, y, c, cov);
        }
}

void Canvas::rect(Area a, Color c, float radius) {
    const float cx = (a.x0 + a.x1) * 0.5f * w_, cy = (a.y0 + a.y1) * 0.5f * h_;
    const float hx = std::fabs(a.x1 - a.x0) * 0.5f * w_, hy = std::fabs(a.y1 - a.y0) * 0.5f * h_;
    // The radius is a fraction of the height and is held to the shorter half side, so a large one
    // gives fully rounded ends.
    const float r = std::min({radius * h_, hx, hy});
    shade(a.x0, a.y0, a.x1, a.y1, c, [=](float x, float y) {
        // Distances past the inner rectangle that the corners are rounded about. With half sides
        // 10 and 5 and r = 2, the centre has qx = -8 and qy = -3, which gives -3 - 2 = -5: five
        // pixels inside.
        const float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
        const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
        return coverageOf(outside + std::min(std::max(qx, qy), 0.0f) - r);
    });
}

void Canvas::gradient(Area a, Color bottom, Color top) {
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y0, a.y1) * h_)));
    const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max(a.y0, a.y1) * h_)) - 1);
    const int x0 = std::max(0, static_cast<int>(std::lround(std::min(a.x0, a.x1) * w_)));
    const int x1 = std::min(w_, static_cast<int>(std::lround(std::max(a.x0, a.x1) * w_)));
    // Rows 10 to 14 give a span of 4 and steps of 0.25, reaching both colours exactly. A single
    // row would divide by zero without the floor of 1 and takes the bottom colour.
    const float span = std::max(1.0f, static_cast<float>(y1 - y0));
    for (int y = y0; y <= y1; ++y) {
        const Color c = engine::lerp(bottom, top, static_cast<float>(y - y0) / span);
        for (int x = x0; x < x1; ++x)
            blend(x, y, c, 1);
    }
}

void Canvas::ellipse(Vec2 centre, Vec2 radii, Color c) {
    const Vec2 cp{centre.x * w_, centre.y * h_};
    // Half a pixel at least: the distance divides by the radii, and a tiny dot still leaves a
    // mark.
    const Vec2 rp{std::max(radii.x * w_, 0.5f), std::max(radii.y * h_, 0.5f)};
    shade(centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y, c,
          [=](float x, float y) {
              return coverageOf(ellipseDistance(Vec2{x, y} - cp, rp));
          });
}

void Canvas::ring(Vec2 centre, Vec2 radii, float thickness, Color c) {
    const Vec2 cp{centre.x * w_, centre.y * h_};
    const Vec2 rp{std::max(radii.x * w_, 0.5f), std::max(radii.y * h_, 0.5f)};
    const float half = thickness * 0.5f * h_;
    const float pad = thickness;
    shade(centre.x - radii.x - pad, centre.y - radii.y - pad, centre.x + radii.x + pad,
          centre.y + radii.y + pad, c, [=](float x, float y) {
              // The absolute distance makes a band centred on the outline, half its thickness to
              // each side.
              return coverageOf(std::fabs(ellipseDistance(Vec2{x, y} - cp, rp)) - half);
          });
}

void Canvas::polygon(const std::vector<Vec2>& points, Color c) {
    if (points.size() < 3) return;
    std::vector<Vec2> p;
    p.reserve(points.size());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 q : points) {
        p.push_back({q.x * w_, q.y * h_});
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    shade(x0, y0, x1, y1, c, [&p](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, which closes the outline.
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            d = std::min(d, segmentDistance({x, y}, p[j], p[i]));
            const Vec2 a = p[i], b = p[j];
            // Each edge crossed to the right of the pixel flips inside. The uneven test counts a
            // corner level with the pixel once and skips level edges, so b.y - a.y is not zero
            // here.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return coverageOf(inside ? -d : d);
    });
}

void Canvas::line(Vec2 a, Vec2 b, float radius, Color c) {
    const Vec2 ap{a.x * w_, a.y * h_}, bp{b.x * w_, b.y * h_};
    const float r = radius * h_;
    // The radius is a fraction of the height, but the box needs it as one of the width: 0.05 on
    // 200 by 100 pixels is 5 pixels, or 0.025 across.
    const float rx = radius * h_ / w_;
    shade(std::min(a.x, b.x) - rx, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + rx,
          std::max(a.y, b.y) + radius, c, [=](float x, float y) {
              return coverageOf(segmentDistance({x, y}, ap, bp) - r);
          });
}

Color Canvas::sample(float u, float v) const {
    // Pixel centres lie at halves: on a width of 4, u = 0.125 hits pixel 0 exactly and 0.25 falls
    // midway between 0 and 1.
    const float x = std::clamp(u * w_ - 0.5f, 0.0f, static_cast<float>(w_ - 1));
    const float y = std::clamp(v * h_ - 0.5f, 0.0f, static_cast<float>(h_ - 1));
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const int jx = std::min(ix + 1, w_ - 1), jy = std::min(iy + 1, h_ - 1);
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Weighted by alpha, so that clear pixels lend no colour to the edges.
    Color sum{0, 0, 0, 0};
    float weight = 0;
    const auto add = [&](int px, int py, float k) {
        const Color c = pixel(px, py);
        sum = sum + Color{c.r * c.a, c.g * c.a, c.b * c.a, 0} * k;
        weight += c.a * k;
    };
    add(ix, iy, (1 - fx) * (1 - fy));
    add(jx, iy, fx * (1 - fy));
    add(ix, jy, (1 - fx) * fy);
    add(jx, jy, fx * fy);
    // The weight is both the divisor and the resulting alpha: halfway between opaque red and a
    // clear pixel it is 0.5, and the red comes out whole, not darkened.
    if (weight <= 0) return Color::clear();
    return {sum.r / weight, sum.g / weight, sum.b / weight, weight};
}

void Canvas::image(const Canvas& source, Area a) {
    const int px0 = std::max(0, static_cast<int>(std::floor(a.x0 * w_)));
    const int px1 = std::min(w_ - 1, static_cast<int>(std::ceil(a.x1 * w_)) - 1);
    const int py0 = std::max(0, static_cast<int>(std::floor(a.y0 * h_)));
    const int py1 = std::min(h_ - 1, static_cast<int>(std::ceil(a.y1 * h_)) - 1);
    for (int y = py0; y <= py1; ++y)
        for (int x = px0; x <= px1; ++x) {
            const float u = ((static_cast<float>(x) + 0.5f) / w_ - a.x0) / a.width();
            const float v = ((static_cast<float>(y) + 0.5f) / h_ - a.y0) / a.height();
            // Drops border pixels whose centre lies outside the area.
            if (u < 0 || v < 0 || u > 1 || v > 1) continue;
            const Color c = source.sample(u, v);
            // The alpha goes in as coverage, so the colour is made opaque first; otherwise it
            // would count twice.
            blend(x, y, c.withAlpha(1), c.a);
        }
}

Color Canvas::pixel(int x, int y) const {
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    return px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) +
               static_cast<std::size_t>(x)];
}

engine::TexturePtr Canvas::texture(const std::string& name) const {
    std::vector<std::uint8_t> rgba(px_.size() * 4);
    const auto byte = [](float v) {
        // Clamped before rounding, since a value beyond 1 would not fit the byte; 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < px_.size(); ++i) {
        rgba[i * 4 + 0] = byte(px_[i].r);
        rgba[i * 4 + 1] = byte(px_[i].g);
        rgba[i * 4 + 2] = byte(px_[i].b);
        rgba[i * 4 + 3] = byte(px_[i].a);
    }
    auto tex = std::make_shared<engine::Texture>(w_, h_, std::move(rgba));
    tex->repeat = false;
    tex->name = name;
    return tex;
}

// Each call makes a new texture from the canvas as it stands, so later painting does not change a
// sprite already made.
engine::SpritePtr Canvas::sprite(const std::string& name) const {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture(name);
    sprite->name = name;
    return sprite;
}

} // namespace Vellmora::content::paint
