/*
 * Draws a sprite or plain colour with optional shadow, partial fill and inner border.
 * contentRect() first settles the area the picture takes, and both the drawing and the outline
 * start from it. Linear fills clip the whole shape, while radial fills get their edge points from
 * radialRim() and are drawn as a fan around the centre. Shadow and border alpha are multiplied by
 * the tinted colour's alpha, so fading the widget fades them too.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Rect Image::contentRect(const Rect& r) const {
    if (!preserveAspect || !sprite || !sprite->texture) return r;
    // Measures only the part of the texture the sprite covers, so a sprite in a larger sheet keeps
    // its own ratio.
    const float sw =
        static_cast<float>(sprite->texture->width()) * (sprite->uvMax.x - sprite->uvMin.x);
    const float sh =
        static_cast<float>(sprite->texture->height()) * (sprite->uvMax.y - sprite->uvMin.y);
    // Written as negated comparisons so that NaN is caught along with zero, before the divisions
    // below.
    if (!(sw > 0 && sh > 0) || !(r.width > 0 && r.height > 0)) return r;
    const float aspect = sw / sh;
    // A 200x100 sprite has aspect 2; in a 300x100 rectangle it becomes 200 wide and moves 50 to
    // the right.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

int radialRim(const Rect& r, float amount, bool reversed, bool round, Vec2 uvMin, Vec2 uvMax,
              Vec2* points, Vec2* uvs) {
    // Angles clockwise from the top. The border of a square is straight between the
    // corners, so the start, the corners passed and the end describe it exactly; an
    // ellipse is sampled every few degrees.
    const float end = clamp01(amount) * 2.0f * kPi;
    float angles[kRadialRimMax];
    int n = 0;
    angles[n++] = 0.0f;
    if (round) {
        // 62 steps make a full turn, about 5.8 degrees each; the loop bound keeps the last slot
        // free for the end angle.
        const float step = 2.0f * kPi / static_cast<float>(kRadialRimMax - 2);
        for (float a = step; a < end && n < kRadialRimMax - 1; a += step)
            angles[n++] = a;
    } else {
        for (int k = 0; k < 4; ++k) {
            // Corners lie at 45, 135, 225 and 315 degrees. An amount of 0.5 ends at 180, so the
            // rim is 0, 45, 135, 180: four points.
            const float corner = (0.25f + 0.5f * static_cast<float>(k)) * kPi;
            if (corner < end) angles[n++] = corner;
        }
    }
    angles[n++] = end;
    const Vec2 c = r.center();
    for (int i = 0; i < n; ++i) {
        const float a = reversed ? -angles[i] : angles[i];
        Vec2 d{std::sin(a), std::cos(a)};
        // Dividing by the larger component turns the 45 degree direction into (1, 1), the corner.
        if (!round) d = d / std::max(std::fabs(d.x), std::fabs(d.y)); // onto the square's border
        points[i] = {c.x + d.x * r.width * 0.5f, c.y + d.y * r.height * 0.5f};
        // The same direction picks the texture coordinate, so a growing fill uncovers the picture
        // without stretching it.
        uvs[i] = {uvMin.x + (uvMax.x - uvMin.x) * (d.x + 1) * 0.5f,
                  uvMin.y + (uvMax.y - uvMin.y) * (d.y + 1) * 0.5f};
    }
    return n;
}

void Image::draw(UiPainter& p, const DrawArgs& a) const {
    const Color c = tinted(color, a.tint);
    if (c.a <= 0.0f) return;
    const Rect r = contentRect(a.rect);
    const float radius = std::max(0.0f, cornerRadius) * a.scale;
    const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    const Vec2 uvMin = sprite ? sprite->uvMin : Vec2{0, 0};
    const Vec2 uvMax = sprite ? sprite->uvMax : Vec2{1, 1};

    if (shadow.enabled)
        p.shadow(r.translated(shadow.offset * a.scale), radius, shadow.blur * a.scale,
                 shadow.color.withAlpha(shadow.color.a * c.a));

    auto body = [&](const Rect& rr) {
        if (tex)
            p.image(rr, *tex, uvMin, uvMax, c, radius);
        else
            p.fillRect(rr, c, radius);
    };

    if (type == Type::Filled) {
        // A fill amount that is NaN or infinite counts as empty.
        const float amount = std::isfinite(fillAmount) ? clamp01(fillAmount) : 0.0f;
        if (amount <= 0.0f) return;
        if (fillMethod == FillMethod::Radial360) {
            Vec2 rim[kRadialRimMax], rimUv[kRadialRimMax];
            // Half a pixel of tolerance absorbs rounding: a 40x40 rectangle counts as round from
            // radius 19.5.
            const bool round = radius >= 0.5f * std::min(r.width, r.height) - 0.5f;
            const int n = radialRim(r, amount, fillReversed, round, uvMin, uvMax, rim, rimUv);
            p.fan(r.center(), (uvMin + uvMax) * 0.5f, rim, rimUv, n, tex, c);
            return;
        }
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            // Keeps the right edge fixed: a quarter of a 200 wide bar is 50 wide and starts 150
            // in.
            if (fillReversed) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * amount;
            if (fillReversed) part.y = r.yMax() - part.height;
        }
        // Clipping the whole shape keeps rounded ends on a partly filled bar.
        p.pushClip(part);
        body(r);
        p.popClip();
    } else {
        body(r);
    }
    if (borderWidth > 0.0f) {
        const float bw = borderWidth * a.scale;
        // The path is inset by half the border width, and the radius shrinks by the same amount so
        // the corners stay concentric.
        p.strokeRect(r.expanded(-bw * 0.5f), borderColor.withAlpha(borderColor.a * c.a),
                     std::max(0.0f, radius - bw * 0.5f), bw);
    }
}

void Image::drawOutline(UiPainter& p, const DrawArgs& a, Color c, Vec2 distance) const {
    const float d = std::max(std::fabs(distance.x), std::fabs(distance.y));
    if (d <= 0) return;
    // Follows the picture after preserveAspect, not the whole widget rectangle.
    const Rect r = contentRect(a.rect);
    const float radius = std::max(0.0f, cornerRadius) * a.scale;
    p.strokeRect(r.expanded(d * 0.5f), c, radius + d * 0.5f, d);
}

} // namespace engine::ui
