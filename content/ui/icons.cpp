/*
 * Draws small pictures as RGBA pixels in memory and wraps each in a texture and a sprite. The
 * icons pass a shape test to mask, which turns coverage into alpha, while the touch button and the
 * vignette compute their pixels directly because they need gradients. Each public function holds
 * its sprite in a local static, so the first call draws it and later calls hand out the same
 * object; a change made through one pointer shows for every holder.
 */
#include "content/ui/icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace Vellmora::content::icons {

namespace {

using Inside = std::function<bool(float x, float y)>;

/// A white picture whose alpha is the share of 4x4 samples inside the shape; x and y
/// run from -1 to 1 across the picture, y up.
engine::SpritePtr mask(int size, const Inside& inside, const char* name) {
    // All bytes start at 255, so the colour stays white and only alpha needs writing below.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 255);
    constexpr int kSub = 4;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the centres of the sub-cells: at size 96 the first is (0.125
                    // / 96) * 2 - 1, about -0.997. Row 0 maps to y near -1, so the rows are stored
                    // bottom first.
                    const float x = ((px + (sx + 0.5f) / kSub) / size) * 2.0f - 1.0f;
                    const float y = ((py + (sy + 0.5f) / kSub) / size) * 2.0f - 1.0f;
                    if (inside(x, y)) ++hits;
                }
            // Multiplying before dividing keeps the fraction in whole numbers: 8 hits of 16 give
            // 127, and 16 give 255.
            rgba[static_cast<std::size_t>((py * size + px) * 4 + 3)] =
                static_cast<std::uint8_t>(hits * 255 / (kSub * kSub));
        }
    }
    auto tex = std::make_shared<engine::Texture>(size, size, std::move(rgba));
    tex->repeat = false;
    tex->name = name;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::move(tex);
    sprite->name = name;
    return sprite;
}

/// Even-odd test of a closed polygon.
bool inPolygon(const std::vector<engine::Vec2>& poly, float x, float y) {
    bool in = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too; an empty
    // polygon skips the loop and counts as outside.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const engine::Vec2 a = poly[i], b = poly[j];
        // The first comparison rejects level edges, so the division never sees a zero height. Its
        // strict test on one side counts a corner shared by two edges only once where the outline
        // passes through it.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool inRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    // The nearest point of the rectangle shrunk by r; the distance to it rounds only the corners.
    // Each side must be at least 2 * r long, or the clamp's bounds would cross.
    const float cx = std::clamp(x, x0 + r, x1 - r);
    const float cy = std::clamp(y, y0 + r, y1 - r);
    const float dx = x - cx, dy = y - cy;
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
}

} // namespace

engine::SpritePtr star() {
    static const engine::SpritePtr s = [] {
        std::vector<engine::Vec2> poly;
        for (int k = 0; k < 10; ++k) {
            const float r = (k % 2 == 0) ? 0.95f : 0.42f;
            // Starts straight up and steps 36 degrees, so even points are tips and odd ones
            // notches. The 0.06 shift down evens the margins: the top tip lands at 0.89, the
            // lowest ones near -0.83.
            const float a = std::numbers::pi_v<float> / 2 + k * std::numbers::pi_v<float> / 5;
            poly.push_back({r * std::cos(a), r * std::sin(a) - 0.06f});
        }
        return mask(
            96, [poly](float x, float y) { return inPolygon(poly, x, y); }, "star");
    }();
    return s;
}

engine::SpritePtr heart() {
    static const engine::SpritePtr s = mask(
        96,
        [](float x, float y) {
            // The scale shrinks the curve to fit the picture and the offset lowers it: on the
            // middle line its bottom, v = -1, falls at y = -0.92.
            const float u = x * 1.25f, v = y * 1.25f + 0.15f;
            const float a = u * u + v * v - 1.0f;
            return a * a * a - u * u * v * v * v <= 0.0f;
        },
        "heart");
    return s;
}

engine::SpritePtr bolt() {
    static const engine::SpritePtr s = [] {
        // The points follow the outline in order, since each consecutive pair becomes an edge.
        const std::vector<engine::Vec2> poly = {{0.18f, 0.95f},   {-0.55f, -0.08f},
                                                {-0.04f, -0.08f}, {-0.22f, -0.95f},
                                                {0.55f, 0.12f},   {0.04f, 0.12f}};
        return mask(
            96, [poly](float x, float y) { return inPolygon(poly, x, y); }, "bolt");
    }();
    return s;
}

engine::SpritePtr pin() {
    static const engine::SpritePtr s = mask(
        96,
        [](float x, float y) {
            const float cy = 0.25f, r = 0.6f;
            const float d2 = x * x + (y - cy) * (y - cy);
            if (d2 <= 0.26f * 0.26f) return false; // the hole
            if (d2 <= r * r) return true;
            // The point: a triangle from the circle's sides down to the tip.
            const std::vector<engine::Vec2> tip = {{-0.52f, -0.05f}, {0.52f, -0.05f}, {0, -0.95f}};
            // At y = -0.05 the disc reaches sqrt(0.36 - 0.09), about 0.52, to each side, so the
            // triangle's upper corners meet its rim without a step.
            return inPolygon(tip, x, y);
        },
        "pin");
    return s;
}

engine::SpritePtr toolbox() {
    static const engine::SpritePtr s = mask(
        96,
        [](float x, float y) {
            const bool body = inRoundRect(x, y, -0.9f, -0.75f, 0.9f, 0.35f, 0.14f);
            const bool latch = inRoundRect(x, y, -0.16f, -0.12f, 0.16f, 0.12f, 0.04f);
            // A seam cut across the body, stopping at 0.2 so that a solid strip remains beside the
            // latch, which ends at 0.16.
            const bool lid = std::fabs(y + 0.02f) < 0.045f && std::fabs(x) > 0.2f;
            const bool handleOuter = inRoundRect(x, y, -0.42f, 0.3f, 0.42f, 0.8f, 0.16f);
            const bool handleInner = inRoundRect(x, y, -0.26f, 0.3f, 0.26f, 0.64f, 0.06f);
            // The body is decided first, so the handle's opening, which starts at 0.3, cannot cut
            // into the body's top at 0.35.
            if (body) return !(latch || lid);
            return handleOuter && !handleInner;
        },
        "toolbox");
    return s;
}

engine::SpritePtr coin() {
    static const engine::SpritePtr s = mask(
        96,
        [](float x, float y) {
            const float d = std::sqrt(x * x + y * y);
            return d <= 0.92f && !(d > 0.6f && d < 0.7f);
        },
        "coin");
    return s;
}

engine::SpritePtr crate() {
    static const engine::SpritePtr s = mask(
        96,
        [](float x, float y) {
            const bool lid = inRoundRect(x, y, -0.95f, 0.25f, 0.95f, 0.7f, 0.08f);
            const bool body = inRoundRect(x, y, -0.82f, -0.8f, 0.82f, 0.18f, 0.08f);
            const bool tape = std::fabs(x) < 0.1f;
            const bool handle = inRoundRect(x, y, -0.34f, -0.36f, 0.34f, -0.2f, 0.06f);
            // The tape is a gap in the lid only; the clear band between 0.18 and 0.25 parts lid
            // from body.
            if (lid) return !tape;
            return body && !handle;
        },
        "crate");
    return s;
}

engine::SpritePtr touchButton() {
    static const engine::SpritePtr s = [] {
        constexpr int n = 128;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4));
        for (int py = 0; py < n; ++py)
            for (int px = 0; px < n; ++px) {
                const float x = (px + 0.5f) / n * 2 - 1, y = (py + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(x * x + y * y);
                // A disc with a soft rim and a lighter top, like a glass bead.
                const float edge = std::clamp((0.98f - d) * 40.0f, 0.0f, 1.0f);
                // Grows from 0 at 0.86 to 1 at 0.985, overlapping the fade-out of edge between
                // 0.955 and 0.98.
                const float rim = std::clamp((d - 0.86f) * 8.0f, 0.0f, 1.0f);
                const float shade = 0.78f + 0.22f * std::clamp(y * 0.5f + 0.5f, 0.0f, 1.0f);
                // Capped because shade plus rim can reach 1.25 near the top, which would not fit a
                // byte once scaled.
                const float v = std::min(1.0f, shade + rim * 0.25f);
                const std::size_t i = static_cast<std::size_t>((py * n + px) * 4);
                rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<std::uint8_t>(v * 255);
                // The middle is slightly see-through, at 0.85 or 216, and the rim is denser until
                // edge fades it out.
                rgba[i + 3] = static_cast<std::uint8_t>(edge * (0.85f + 0.15f * rim) * 255);
            }
        auto tex = std::make_shared<engine::Texture>(n, n, std::move(rgba));
        tex->repeat = false;
        tex->name = "touch button";
        auto sp = std::make_shared<engine::Sprite>();
        sp->texture = std::move(tex);
        sp->name = "touch button";
        return sp;
    }();
    return s;
}

engine::SpritePtr vignette() {
    static const engine::SpritePtr s = [] {
        constexpr int n = 128;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4), 255);
        for (int py = 0; py < n; ++py)
            for (int px = 0; px < n; ++px) {
                const float x = (px + 0.5f) / n * 2 - 1, y = (py + 0.5f) / n * 2 - 1;
                // Dividing by the square root of 2 puts 1 at the corners, leaving the middle of
                // each side near 0.71.
                const float d = std::sqrt(x * x + y * y) / std::numbers::sqrt2_v<float>;
                // Clear up to 0.35 and full from 0.95. Squaring softens the start: the middle of a
                // side gets about 0.6, hence roughly 0.35 opacity.
                const float a = std::clamp((d - 0.35f) / 0.6f, 0.0f, 1.0f);
                rgba[static_cast<std::size_t>((py * n + px) * 4 + 3)] =
                    static_cast<std::uint8_t>(a * a * 255);
            }
        auto tex = std::make_shared<engine::Texture>(n, n, std::move(rgba));
        tex->repeat = false;
        tex->name = "vignette";
        auto sp = std::make_shared<engine::Sprite>();
        sp->texture = std::move(tex);
        sp->name = "vignette";
        return sp;
    }();
    return s;
}

} // namespace Vellmora::content::icons
