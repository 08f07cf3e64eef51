// Labels and front views of the product kinds.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/store/product_models.h"
#include "content/store/product_shapes.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vec2;
using paint::Area;
using paint::Canvas;

namespace {

/// Draws `emblem` in `e`, an area that is square on the product.
void paintEmblem(Canvas& c, Emblem emblem, Area e, Color ink, Color ground) {
    const auto at = [&e](float u, float v) { return e.at(u, v); };
    // Radii scale by width and height separately, so on a label stretched in its texture an
    // emblem's circle is stored as an ellipse and comes out round on the product.
    const auto rad = [&e](float ru, float rv) { return Vec2{ru * e.width(), rv * e.height()}; };
    // Stroke radii are given to line in picture heights, so they follow the emblem's height alone.
    const float h = e.height();
    switch (emblem) {
    case Emblem::None:
        break;
    case Emblem::Wave:
        // Two strokes of one and a half periods each, cut into 16 chords; the round ends of line
        // close the joints between chords.
        for (float base : {0.36f, 0.62f}) {
            Vec2 prev = at(0.0f, base);
            for (int i = 1; i <= 16; ++i) {
                const float u = static_cast<float>(i) / 16.0f;
                const Vec2 p = at(u, base + 0.1f * std::sin(u * 2.0f * engine::kPi * 1.5f));
                c.line(prev, p, 0.07f * h, ink);
                prev = p;
            }
        }
        break;
    case Emblem::Drop:
        // At v 0.42 the circle is 0.253 wide either side of the middle and the triangle's base
        // only 0.238, so the base corners stay hidden inside the circle.
        c.ellipse(at(0.5f, 0.36f), rad(0.26f, 0.26f), ink);
        c.polygon({at(0.262f, 0.42f), at(0.5f, 0.94f), at(0.738f, 0.42f)}, ink);
        c.ellipse(at(0.42f, 0.34f), rad(0.06f, 0.09f), paint::lighter(ink, 0.7f));
        break;
    case Emblem::Scores:
        // Three slashes across a loaf's crust.
        for (float v : {0.25f, 0.5f, 0.75f})
            c.line(at(0.3f, v - 0.09f), at(0.7f, v + 0.09f), 0.05f * h, ink);
        break;
    case Emblem::Heart:
        c.ellipse(at(0.33f, 0.6f), rad(0.2f, 0.2f), ink);
        c.ellipse(at(0.67f, 0.6f), rad(0.2f, 0.2f), ink);
        // The top edge lies below the lobes' centres, where they still overlap at the middle, so
        // no gap opens between lobes and point.
        c.polygon({at(0.14f, 0.55f), at(0.86f, 0.55f), at(0.5f, 0.1f)}, ink);
        break;
    case Emblem::Eggs:
        for (float u : {0.2f, 0.5f, 0.8f}) {
            c.ellipse(at(u, 0.48f), rad(0.13f, 0.2f), ink);
            c.ellipse(at(u - 0.04f, 0.56f), rad(0.03f, 0.05f), paint::lighter(ink, 0.6f));
        }
        break;
    case Emblem::Bowl:
        // Painted back to front: the dark opening, the pieces in it, then the bowl's front over
        // the lower part of the opening.
        c.ellipse(at(0.5f, 0.5f), rad(0.42f, 0.14f), paint::darker(ground, 0.25f));
        for (int i = 0; i < 7; ++i) {
            const float u = 0.2f + 0.1f * static_cast<float>(i);
            c.ellipse(at(u, 0.58f + 0.06f * static_cast<float>(i % 2)), rad(0.07f, 0.06f),
                      Color::rgb8(236, 170, 60));
        }
        c.polygon({at(0.08f, 0.5f), at(0.92f, 0.5f), at(0.72f, 0.12f), at(0.28f, 0.12f)}, ink);
        break;
    case Emblem::Sun:
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * engine::kPi / 4.0f;
            // The round end reaches in to 0.3 - 0.05 = 0.25, which leaves a thin ring of ground
            // round the disc of radius 0.24 when the emblem is square.
            c.line(at(0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)),
                   at(0.5f + 0.46f * std::cos(a), 0.5f + 0.46f * std::sin(a)), 0.05f * h, ink);
        }
        c.ellipse(at(0.5f, 0.5f), rad(0.24f, 0.24f), ink);
        break;
    case Emblem::Holes: {
        const Vec2 holes[] = {
            {0.2f, 0.3f}, {0.5f, 0.62f}, {0.78f, 0.28f}, {0.3f, 0.78f}, {0.7f, 0.82f}};
        // Runs parallel to holes: entry i is the radius of hole i, and the loop below counts on
        // five of both.
        const float sizes[] = {0.12f, 0.15f, 0.09f, 0.08f, 0.07f};
        for (int i = 0; i < 5; ++i)
            c.ellipse(at(holes[i].x, holes[i].y), rad(sizes[i], sizes[i]), ink);
        break;
    }
    case Emblem::Honeycomb: {
        const auto hex = [&](float cu, float cv, float r) {
            std::vector<Vec2> pts;
            for (int k = 0; k < 6; ++k) {
                // Corners start at angle 0, so cells point left and right. The upper two are 0.36
                // apart and 0.34 across, leaving a narrow gap of ground.
                const float a = static_cast<float>(k) * engine::kPi / 3.0f;
                pts.push_back(at(cu + r * std::cos(a), cv + r * std::sin(a)));
            }
            c.polygon(pts, ink);
        };
        hex(0.32f, 0.62f, 0.17f);
        hex(0.68f, 0.62f, 0.17f);
        hex(0.5f, 0.31f, 0.17f);
        break;
    }
    case Emblem::Bean:
        c.ellipse(at(0.5f, 0.5f), rad(0.3f, 0.4f), ink);
        c.line(at(0.45f, 0.18f), at(0.55f, 0.82f), 0.035f * h, paint::lighter(ink, 0.45f));
        break;
    case Emblem::Leaf:
        c.polygon({at(0.5f, 0.06f), at(0.22f, 0.4f), at(0.3f, 0.78f), at(0.5f, 0.95f),
                   at(0.7f, 0.78f), at(0.78f, 0.4f)},
                  ink);
        c.line(at(0.5f, 0.1f), at(0.5f, 0.82f), 0.025f * h, paint::lighter(ink, 0.5f));
        break;
    case Emblem::Grapes: {
        const Vec2 berries[] = {{0.3f, 0.66f}, {0.5f, 0.68f}, {0.7f, 0.66f},
                                {0.4f, 0.46f}, {0.6f, 0.46f}, {0.5f, 0.26f}};
        for (Vec2 b : berries)
            c.ellipse(at(b.x, b.y), rad(0.12f, 0.12f), ink);
        c.polygon({at(0.5f, 0.8f), at(0.68f, 0.96f), at(0.82f, 0.86f)}, Color::rgb8(80, 130, 50));
        break;
    }
    }
}

/// Maps a product's own coordinates (x across its front, y up from its base, metres)
/// into `area`, fitted with a margin.
struct Fit {
    Area area;
    float scale, cx, y0;
    Fit(Area a, float width, float height) : area(a) {
        // One scale for both axes keeps the proportions on a square picture. The tighter axis
        // fills 86 percent: a product 0.08 by 0.15 in the unit area gets min(12.5, 6.67) * 0.86 =
        // 5.73, stands 0.86 tall and starts at y0 = 0.07. Width and height must be above zero.
        scale = 0.86f * std::min(a.width() / width, a.height() / height);
        cx = (a.x0 + a.x1) * 0.5f;
        y0 = (a.y0 + a.y1) * 0.5f - height * scale * 0.5f;
    }
    Vec2 p(float x, float y) const { return {cx + x * scale, y0 + y * scale}; }
    Area box(float x0, float yb, float x1, float yt) const {
        const Vec2 a = p(x0, yb), b = p(x1, yt);
        return {a.x, a.y, b.x, b.y};
    }
};

/// A soft highlight down the left and a shadow down the right of a round body.
void shadeRound(Canvas& c, const Fit& f, float r, float yb, float yt) {
    // Both strips are translucent and blend over what is there, so body and label have to be
    // painted first.
    c.rect(f.box(-r * 0.62f, yb, -r * 0.36f, yt), Color(1, 1, 1, 0.22f));
    c.rect(f.box(r * 0.55f, yb, r, yt), Color(0, 0, 0, 0.14f));
}

// Stacks the profile's segments as flat trapezoids from the same TurnedShape the mesh is turned
// from, then lays the label and the shading over them.
void paintTurned(Canvas& c, const ProductLook& look, const TurnedShape& s, Area area) {
    const Fit f(area, look.size.x, look.size.y);
    // Each segment as a band of the silhouette, in its colour.
    for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
        const ProfilePoint a = s.points[i], b = s.points[i + 1];
        // Across the front a square bottle shows its faces, the width apart.
        const float k = s.sides == 4 ? std::sqrt(0.5f) : 1.0f;
        // Profile radii reach to the corners of a four-sided shape; half a face is the radius
        // times the root of one half, so 0.04 gives about 0.028.
        const float ra = a.r * k, rb = b.r * k;
        // A segment lying wholly on the axis has no width to fill.
        if (ra <= 0 && rb <= 0) continue;
        // Colour i belongs to the segment between points i and i + 1, so paints needs at least one
        // entry fewer than points.
        const Paint p = s.paints[i];
        const Color col = p == Paint::Accent ? look.accent : look.body;
        c.polygon({f.p(-ra, a.y), f.p(ra, a.y), f.p(rb, b.y), f.p(-rb, b.y)}, col);
    }
    const float r = s.labelRadius * (s.sides == 4 ? std::sqrt(0.5f) : 1.0f);
    const Area label = f.box(-r, s.labelBottom, r, s.labelTop);
    // The proportion here is that of the flat front, two radii wide, whereas the texture uses the
    // whole girth; either way the emblem comes out square.
    paintLabel(c, look, label, (2 * r) / (s.labelTop - s.labelBottom));
    shadeRound(c, f, r, s.points[1].y, s.labelTop);
}

} // namespace

void paintLabel(Canvas& c, const ProductLook& look, Area area, float widthPerHeight) {
    const bool banded = look.shape != ProductShape::Loaf && look.shape != ProductShape::Wedge &&
                        look.shape != ProductShape::Fruit;
    // Loaf, wedge and fruit have no separate label ground: their body colour runs through, without
    // bands.
    c.rect(area, banded ? look.label : look.body);
    if (banded) {
        const float band = area.height() * 0.1f;
        c.rect({area.x0, area.y0, area.x1, area.y0 + band}, look.accent);
        c.rect({area.x0, area.y1 - band, area.x1, area.y1}, look.accent);
    }
    // The emblem is square on the product: its share of the width follows the
    // label's true proportions.
    const float eh = banded ? 0.66f : 0.9f;
    // With a label twice as wide as high, ew is 0.66 / 2 = 0.33 of the width, which equals 0.66 of
    // the height. Below a proportion of about 0.69 the cap of 0.96 takes over and the emblem
    // becomes narrower than tall. The floor of 0.05 keeps the division away from zero.
    const float ew = std::min(0.96f, eh / std::max(widthPerHeight, 0.05f));
    const Area e =
        area.sub({0.5f - ew * 0.5f, 0.5f - eh * 0.5f, 0.5f + ew * 0.5f, 0.5f + eh * 0.5f});
    // A loaf's slashes take the label colour, as they do in its front view.
    const Color ink = look.shape == ProductShape::Loaf ? look.label : look.ink;
    paintEmblem(c, look.emblem, e, ink, banded ? look.label : look.body);
}

// Turned shapes are drawn from their profile; the others repeat by hand the proportions of their
// mesh builders, so a change to one has to be made in both.
void paintProduct(Canvas& c, const ProductLook& look, Area area) {
    if (const auto turned = turnedShape(look)) {
        paintTurned(c, look, *turned, area);
        return;
    }
    const float W = look.size.x, H = look.size.y;
    switch (look.shape) {
    case ProductShape::Carton: {
        // The shares 0.38 and 0.78 and the ridge sizes in metres match buildCarton and
        // labelProportion.
        const float gable = W * 0.38f;
        const Fit f(area, W, H);
        const float body = H - gable;
        c.rect(f.box(-W / 2, 0, W / 2, body), look.body);
        paintLabel(c, look, f.box(-W / 2, 0, W / 2, body * 0.78f), W / (body * 0.78f));
        c.polygon({f.p(-W / 2, body), f.p(W / 2, body), f.p(0, H - 0.012f)}, look.accent);
        c.rect(f.box(-W * 0.08f, H - 0.016f, W * 0.08f, H), look.body);
        // Comes last so that the shaded side also darkens the label and the gable's foot.
        c.rect(f.box(W * 0.3f, 0, W / 2, body), Color(0, 0, 0, 0.1f));
        break;
    }
    case ProductShape::Packet: {
        const Fit f(area, W, H);
        paintLabel(c, look, f.box(-W / 2, 0, W / 2, H), W / H);
        break;
    }
    case ProductShape::EggBox: {
        const float dome = W * 0.1f;
        // The domes rise above the box by their half height, so the fit has to include it.
        const Fit f(area, W, H + dome);
        c.rect(f.box(-W / 2, 0, W / 2, H), look.body);
        for (int i = 0; i < 3; ++i) {
            const float x = (static_cast<float>(i) - 1.0f) * W / 3.0f;
            const Vec2 centre = f.p(x, H);
            c.ellipse(centre, {W * 0.15f * f.scale, dome * f.scale}, look.accent);
        }
        // Painted after the domes, the label covers their lower halves and leaves only the tops
        // showing.
        paintLabel(c, look, f.box(-W / 2, 0, W / 2, H), W / H);
        break;
    }
    case ProductShape::Loaf: {
        // Seen from the side: the length of the loaf across the picture.
        const float L = look.size.z;
        const Fit f(area, L, H);
        // The corner radius is in picture heights, not metres, so f.scale does not apply to it;
        // the same goes for the slashes' stroke below.
        c.rect(f.box(-L / 2, 0, L / 2, H * 0.55f), look.body, 0.02f);
        c.ellipse(f.p(0, H * 0.5f), {L * 0.5f * f.scale, H * 0.5f * f.scale}, look.body);
        c.ellipse(f.p(0, H * 0.58f), {L * 0.44f * f.scale, H * 0.36f * f.scale},
                  paint::lighter(look.body, 0.12f));
        for (float x : {-0.3f, 0.0f, 0.3f})
            c.line(f.p(L * (x - 0.08f), H * 0.72f), f.p(L * (x + 0.08f), H * 0.9f), 0.018f,
                   look.label);
        break;
    }
    case ProductShape::Fruit: {
        // The extra 30 percent of height makes room for the stalk and for the leaf, which reaches
        // 1.18 H.
        const Fit f(area, W, H * 1.3f);
        const Vec2 centre = f.p(0, H * 0.5f);
        c.ellipse(centre, {W * 0.5f * f.scale, H * 0.5f * f.scale}, look.body);
        c.ellipse(f.p(-W * 0.18f, H * 0.66f), {W * 0.12f * f.scale, H * 0.14f * f.scale},
                  Color(1, 1, 1, 0.3f));
        c.line(f.p(0, H * 0.9f), f.p(W * 0.05f, H * 1.1f), 0.02f, look.accent);
        // A label colour equal to the body colour means no leaf, the same test as in buildFruit.
        if (look.label != look.body)
            c.polygon({f.p(W * 0.06f, H * 1.02f), f.p(W * 0.3f, H * 1.18f),
                       f.p(W * 0.42f, H * 1.06f), f.p(W * 0.2f, H * 0.98f)},
                      look.label);
        break;
    }
    case ProductShape::Wedge: {
        const Fit f(area, W, H * 1.1f);
        const std::vector<Vec2> tri = {f.p(-W / 2, 0), f.p(W / 2, 0), f.p(-W / 2, H)};
        // Laid under the triangle, this shows only as a strip along the slope, growing from
        // nothing at the left to 0.12 H at the right.
        c.polygon({f.p(-W / 2, 0), f.p(W / 2, 0), f.p(W / 2, H * 0.12f), f.p(-W / 2, H * 1.0f)},
                  look.accent);
        c.polygon(tri, look.body);
        // The holes are drawn whatever look.emblem says. The box's upper right corner passes the
        // slope, but the holes stay inside: the one nearest to it is centred near 0.46 H, where
        // the slope is at 0.60 H.
        paintEmblem(c, Emblem::Holes, f.box(-W * 0.46f, H * 0.06f, W * 0.05f, H * 0.55f), look.ink,
                    look.body);
        break;
    }
    default:
        break;
    }
}

} // namespace Vellmora::content
