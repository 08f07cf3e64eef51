/*
 * Paints the catalogue's pictures in code on small canvases and hands them out as sprites. Each
 * public function names its picture and passes a drawing lambda to cached, which runs it on the
 * first request and afterwards returns the stored sprite. Order boxes start from a copy of one
 * shared blank box, and posterArt keeps a map of its own because its canvas is portrait.
 * Coordinates are fractions of the canvas with y upwards, and later shapes cover earlier ones, so
 * the order of the drawing calls is part of each picture.
 */
#include "content/store/catalogue_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/store/paint.h"
#include "content/store/product_models.h"
#include "content/store/store_parts.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vec2;
using paint::Area;
using paint::Canvas;

namespace {

// Width and height in pixels of the square pictures. Shapes are placed in fractions, so changing
// this alters the sharpness and not the layout.
constexpr int kPicture = 128;
const Color kCardboard = Color::rgb8(196, 150, 98);
const Color kShadow{0, 0, 0, 0.18f};

/// A soft shadow on the ground under a picture's subject.
void groundShadow(Canvas& c, float x0, float x1, float y) {
    // The half-width is 0.55 of the span, so the shadow shows a little beyond the subject: 0.1 to
    // 0.9 gives a centre of 0.5 and a radius of 0.44. Call this before drawing the subject, or the
    // shadow lies over it.
    c.ellipse({(x0 + x1) * 0.5f, y}, {(x1 - x0) * 0.55f, 0.035f}, kShadow);
}

/// A picture made once and kept for the run.
engine::SpritePtr cached(const std::string& key, const std::function<void(Canvas&)>& draw,
                         const Canvas* ground = nullptr) {
    // One map serves every caller, so a key must belong to one picture only. A second picture
    // under the same key would never be drawn: the lookup would return the first one.
    static std::map<std::string, engine::SpritePtr> pictures;
    auto it = pictures.find(key);
    if (it != pictures.end()) return it->second;
    // The ground is copied, so drawing on it leaves the caller's canvas as it was for the next
    // picture.
    Canvas c = ground ? *ground : Canvas(kPicture, kPicture);
    draw(c);
    // The key is also the name given to the sprite. The drawing has finished by now, so lambdas
    // may hold references to the caller's arguments.
    return pictures.emplace(key, c.sprite(key)).first->second;
}

// The corners must be given in order round the outline; swapping two neighbours would make the
// sides cross.
std::vector<Vec2> quad(Vec2 a, Vec2 b, Vec2 d, Vec2 e) {
    return {a, b, d, e};
}

// Offsets and radii are multiples of size, so one number scales the whole crown about its centre.
void drawPlantCrown(Canvas& c, Vec2 centre, float size, Color leaf) {
    const Color dark = paint::darker(leaf, 0.25f), light = paint::lighter(leaf, 0.2f);
    const Vec2 blobs[] = {{-0.6f, -0.2f}, {0.6f, -0.15f}, {0, 0.35f},
                          {-0.3f, 0.1f},  {0.3f, 0.15f},  {0, -0.25f}};
    int i = 0;
    for (Vec2 b : blobs) {
        // The shades repeat every three blobs: 0 and 3 are dark, 1 and 4 the plain leaf colour, 2
        // and 5 light. Neighbours that overlap therefore differ in shade and stay readable as
        // separate clumps.
        const Color col = i % 3 == 0 ? dark : i % 3 == 1 ? leaf : light;
        c.ellipse({centre.x + b.x * size, centre.y + b.y * size}, {size * 0.55f, size * 0.5f}, col);
        ++i;
    }
}

} // namespace

namespace {

// The front leaves room for the lift: its right edge 0.7 plus 0.18 is 0.88 and its top 0.62 plus
// 0.15 is 0.77, so the whole box fits in the picture.
const Area kBoxFront{0.1f, 0.12f, 0.7f, 0.62f};
const Vec2 kBoxLift{0.18f, 0.15f}; ///< how far back and up the box's top reaches

/// The plain cardboard box every box picture starts from (painted once).
const Canvas& plainBox() {
    // The static is set by running the lambda on the first call, and later calls return the same
    // canvas.
    static const Canvas box = [] {
        Canvas c(kPicture, kPicture);
        const Area f = kBoxFront;
        const Vec2 l = kBoxLift;
        groundShadow(c, 0.1f, 0.9f, 0.12f);
        // Top and side in perspective, the front square on.
        c.polygon(
            quad({f.x0, f.y1}, {f.x1, f.y1}, {f.x1 + l.x, f.y1 + l.y}, {f.x0 + l.x, f.y1 + l.y}),
            paint::lighter(kCardboard, 0.15f));
        // The side shares the front's right edge and is shifted by the same lift as the top, so
        // the three faces meet without gaps. It is darker and the top lighter, as if lit from
        // above.
        c.polygon(
            quad({f.x1, f.y0}, {f.x1 + l.x, f.y0 + l.y}, {f.x1 + l.x, f.y1 + l.y}, {f.x1, f.y1}),
            paint::darker(kCardboard, 0.2f));
        c.rect(f, kCardboard);
        // The lid's seam, and the white card the count goes on.
        c.line({f.x0 + l.x * 0.5f, f.y1 + l.y * 0.5f}, {f.x1 + l.x * 0.5f, f.y1 + l.y * 0.5f},
               0.006f, paint::darker(kCardboard, 0.3f));
        // The card spans x 0.52 to 0.66 and y 0.2 to 0.32. Its left edge is where the product's
        // picture ends, so moving one means moving the other.
        c.rect({f.x0 + 0.42f, f.y0 + 0.08f, f.x1 - 0.04f, f.y0 + 0.2f}, Color::rgb8(246, 242, 232),
               0.01f);
        return c;
    }();
    return box;
}

} // namespace

engine::SpritePtr orderBoxPicture(const ProductKind& kind) {
    return cached(
        orderBoxName(kind),
        [&kind](Canvas& c) {
            // The band of the product's colour round the box, and its picture on the front.
            const Area f = kBoxFront;
            // With the front's top at 0.62 the band runs from 0.51 to 0.58. Both ends come from
            // the front's area, so the band follows the box if that changes.
            const float bandLo = f.y1 - 0.11f, bandHi = f.y1 - 0.04f;
            c.rect({f.x0, bandLo, f.x1, bandHi}, kind.look.body);
            // The band carries on round the side: the same heights, shifted by the lift at the
            // back edge, and darkened by the same 0.2 as the cardboard there.
            c.polygon(quad({f.x1, bandLo}, {f.x1 + kBoxLift.x, bandLo + kBoxLift.y},
                           {f.x1 + kBoxLift.x, bandHi + kBoxLift.y}, {f.x1, bandHi}),
                      paint::darker(kind.look.body, 0.2f));
            // The model's picture must exist, since it is read without a check. Its texture is
            // turned back into a canvas so that it can be pasted into this one.
            const Canvas product(*productModel(kind).picture->texture);
            // Pasted after the band, so the picture's top edge at 0.52 lies over the band's lowest
            // 0.01.
            c.image(product, {f.x0 + 0.04f, f.y0 + 0.02f, f.x0 + 0.42f, f.y0 + 0.4f});
        },
        &plainBox());
}

engine::SpritePtr shelfPicture(const ShelfDesign& d) {
    return cached(d.name, [&d](Canvas& c) {
        // Width over height of the real shelf, from its slots and levels. Four slots and three
        // levels give 1.02 / 1.3, about 0.78.
        const float aspect = (static_cast<float>(d.slotsPerLevel) * 0.24f + 0.06f) /
                             (0.12f + static_cast<float>(d.levels - 1) * 0.4f + 0.38f);
        // The height is fixed and the width follows the proportions, up to 0.92. The four-slot,
        // three-level shelf comes out 0.66 wide; six slots on two levels would need 1.4 and are
        // squeezed to 0.92.
        const float h = 0.84f, w = std::min(0.92f, h * aspect);
        const float x0 = 0.5f - w * 0.5f, x1 = 0.5f + w * 0.5f, y0 = 0.08f, y1 = y0 + h;
        groundShadow(c, x0, x1, y0);
        c.rect({x0, y0, x1, y1}, paint::darker(d.frame, 0.12f));
        const float side = w * 0.05f;
        c.rect({x0, y0, x0 + side, y1}, d.frame);
        c.rect({x1 - side, y0, x1, y1}, d.frame);
        c.rect({x0, y1 - 0.03f, x1, y1}, d.frame);
        const auto& kinds = productKinds();
        // Shares out the height between the levels. Three levels give a step of 0.26 and boards at
        // 0.13, 0.39 and 0.65; goods take 0.8 of a step, so the top row ends at 0.858, below the
        // top bar at 0.89.
        const float step = (h - 0.06f) / static_cast<float>(d.levels);
        // Counts levels to pick their kinds: the index is k * 5 + 3, wrapped to the list's size,
        // so twelve kinds would give 3, 8 and 1. The step of 5 keeps adjoining levels from showing
        // neighbours in the list. The list must not be empty.
        int k = 0;
        for (int l = 0; l < d.levels; ++l) {
            const float board = y0 + 0.05f + static_cast<float>(l) * step;
            const float slot = (w - 2 * side) / static_cast<float>(d.slotsPerLevel);
            // A kind per level, as the shop stocks them.
            const ProductKind& kind =
                kinds[static_cast<std::size_t>((k++ * 5 + 3) % static_cast<int>(kinds.size()))];
            for (int s = 0; s < d.slotsPerLevel; ++s) {
                const float sx = x0 + side + static_cast<float>(s) * slot;
                paintProduct(c, kind.look, {sx, board, sx + slot, board + step * 0.8f});
            }
            // The board's upper edge is the line the goods stand on, and the rail follows directly
            // beneath it. Both stop at the side posts.
            c.rect({x0 + side, board - 0.018f, x1 - side, board}, d.boards);
            c.rect({x0 + side, board - 0.032f, x1 - side, board - 0.018f}, d.rails);
        }
    });
}

engine::SpritePtr registerPicture() {
    return cached("Cash Register", [](Canvas& c) {
        groundShadow(c, 0.08f, 0.92f, 0.12f);
        const Color body = Color::rgb8(46, 88, 112);
        c.rect({0.08f, 0.12f, 0.92f, 0.52f}, body);
        c.rect({0.08f, 0.12f, 0.92f, 0.17f}, Color::rgb8(30, 36, 44));
        c.rect({0.2f, 0.4f, 0.56f, 0.46f}, Color::rgb8(70, 74, 82));
        c.rect({0.34f, 0.42f, 0.42f, 0.44f}, Color::rgb8(190, 194, 200));
        c.rect({0.05f, 0.52f, 0.95f, 0.57f}, Color::rgb8(232, 226, 212));
        // Scanner, keypad, screen.
        c.rect({0.38f, 0.57f, 0.56f, 0.59f}, Color::rgb8(28, 32, 38));
        c.rect({0.41f, 0.585f, 0.53f, 0.595f}, Color::rgb8(255, 60, 50));
        c.rect({0.6f, 0.57f, 0.88f, 0.62f}, Color::rgb8(60, 64, 72));
        for (int i = 0; i < 3; ++i)
            c.rect({0.62f + static_cast<float>(i) * 0.088f, 0.59f,
                    0.69f + static_cast<float>(i) * 0.088f, 0.61f},
                   Color::rgb8(236, 236, 232));
        // The screen's post is drawn over the keypad, and the screen after it covers its upper end
        // at 0.68 to 0.7, so the two look joined.
        c.rect({0.71f, 0.57f, 0.75f, 0.7f}, Color::rgb8(150, 154, 160));
        c.rect({0.56f, 0.68f, 0.92f, 0.9f}, Color::rgb8(44, 46, 52), 0.02f);
        c.rect({0.58f, 0.7f, 0.9f, 0.88f}, Color::rgb8(18, 52, 44));
        // Three lines of readout at 0.73, 0.78 and 0.83, each 0.02 high, which keeps them inside
        // the screen's 0.7 to 0.88.
        for (int i = 0; i < 3; ++i)
            c.rect({0.62f, 0.73f + static_cast<float>(i) * 0.05f, 0.86f,
                    0.75f + static_cast<float>(i) * 0.05f},
                   Color::rgb8(150, 255, 180));
        // A customer's goods waiting on the counter.
        const auto& kinds = productKinds();
        // Both goods stand at 0.57, the top of the counter. The fixed indexes need at least five
        // kinds, and reordering the kinds changes what is shown here.
        paintProduct(c, kinds[4].look, {0.08f, 0.57f, 0.2f, 0.75f});
        paintProduct(c, kinds[1].look, {0.18f, 0.57f, 0.32f, 0.8f});
    });
}

engine::SpritePtr decorationPicture(DecorationPicture which) {
    // There is no default case, so a compiler that checks switches can point out a new enumerator
    // without a picture.
    switch (which) {
    case DecorationPicture::PottedPlant:
        return cached("Potted Plant", [](Canvas& c) {
            groundShadow(c, 0.3f, 0.7f, 0.1f);
            // The pot tapers from 0.36 wide at the top to 0.24 at the foot. The rim drawn next
            // hides its upper edge.
            c.polygon({{0.32f, 0.4f}, {0.68f, 0.4f}, {0.62f, 0.1f}, {0.38f, 0.1f}},
                      Color::rgb8(196, 104, 64));
            c.rect({0.29f, 0.36f, 0.71f, 0.42f}, Color::rgb8(176, 90, 54));
            drawPlantCrown(c, {0.5f, 0.62f}, 0.17f, Color::rgb8(70, 150, 64));
        });
    case DecorationPicture::TallPlant:
        return cached("Tall Plant", [](Canvas& c) {
            groundShadow(c, 0.34f, 0.66f, 0.06f);
            c.rect({0.36f, 0.06f, 0.64f, 0.28f}, Color::rgb8(238, 236, 230), 0.01f);
            // The trunk runs up to 0.7, inside the crown's lowest blob, and the crown is drawn
            // later so that it hides the end.
            c.line({0.5f, 0.28f}, {0.5f, 0.7f}, 0.015f, Color::rgb8(110, 80, 52));
            drawPlantCrown(c, {0.5f, 0.76f}, 0.14f, Color::rgb8(50, 130, 70));
        });
    case DecorationPicture::Bench:
        return cached("Bench", [](Canvas& c) {
            groundShadow(c, 0.08f, 0.92f, 0.2f);
            const Color wood = Color::rgb8(170, 112, 66), iron = Color::rgb8(50, 54, 60);
            // The irons reach up to 0.72 because they also carry the back slats. The wood is drawn
            // after them and passes in front.
            for (float x : {0.16f, 0.8f})
                c.rect({x, 0.2f, x + 0.04f, 0.72f}, iron);
            c.rect({0.08f, 0.42f, 0.92f, 0.47f}, wood);
            c.rect({0.08f, 0.36f, 0.92f, 0.41f}, paint::darker(wood, 0.12f));
            for (float y : {0.56f, 0.64f})
                c.rect({0.1f, y, 0.9f, y + 0.05f}, wood);
        });
    case DecorationPicture::NewspaperRack:
        return cached("Newspaper Rack", [](Canvas& c) {
            groundShadow(c, 0.2f, 0.8f, 0.08f);
            const Color metal = Color::rgb8(120, 124, 132);
            c.rect({0.22f, 0.08f, 0.26f, 0.86f}, metal);
            c.rect({0.74f, 0.08f, 0.78f, 0.86f}, metal);
            const Color papers[] = {Color::rgb8(236, 232, 220), Color::rgb8(220, 70, 60),
                                    Color::rgb8(60, 120, 200),  Color::rgb8(250, 200, 60),
                                    Color::rgb8(236, 232, 220), Color::rgb8(110, 180, 90)};
            for (int tier = 0; tier < 3; ++tier) {
                const float y = 0.2f + static_cast<float>(tier) * 0.24f;
                for (int p = 0; p < 2; ++p) {
                    const float x = 0.28f + static_cast<float>(p) * 0.23f;
                    // Two papers on each of three tiers use the six colours once each: tier 1,
                    // paper 1 takes index 3. More tiers or papers need more colours in the array.
                    c.rect({x, y, x + 0.21f, y + 0.2f}, papers[tier * 2 + p]);
                    c.rect({x + 0.02f, y + 0.14f, x + 0.19f, y + 0.17f}, Color(0, 0, 0, 0.35f));
                }
                c.rect({0.24f, y - 0.02f, 0.76f, y}, metal);
            }
        });
    case DecorationPicture::DrinksFridge:
        return cached("Drinks Fridge", [](Canvas& c) {
            groundShadow(c, 0.24f, 0.76f, 0.04f);
            c.rect({0.24f, 0.04f, 0.76f, 0.96f}, Color::rgb8(240, 240, 238), 0.02f);
            c.rect({0.28f, 0.1f, 0.72f, 0.82f}, Color::rgb8(200, 230, 250));
            c.rect({0.26f, 0.84f, 0.74f, 0.93f}, Color::rgb8(210, 40, 44));
            const auto& kinds = productKinds();
            // Rows start at 0.12, 0.355 and 0.59, and goods are 0.2 high, so the top row ends at
            // 0.79, under the glass's edge at 0.82. The middle row shows kind 0 and the others
            // kind 4.
            for (int row = 0; row < 3; ++row) {
                const float y = 0.12f + static_cast<float>(row) * 0.235f;
                c.rect({0.28f, y - 0.01f, 0.72f, y}, Color::rgb8(180, 186, 196));
                for (int i = 0; i < 4; ++i) {
                    const float x = 0.29f + static_cast<float>(i) * 0.105f;
                    paintProduct(c, kinds[row == 1 ? 0 : 4].look, {x, y, x + 0.1f, y + 0.2f});
                }
            }
            // The handle comes last because it is on the door, in front of the goods.
            c.rect({0.66f, 0.4f, 0.69f, 0.56f}, Color::rgb8(160, 164, 172));
        });
    }
    // Reached only with a value outside the enumeration; the caller then gets a null sprite.
    return nullptr;
}

namespace {

// Names the artwork's sprite and, with a suffix, the framed picture. The names must differ, as the
// framed picture's cache key is built from them.
const char* posterName(PosterArt which) {
    switch (which) {
    case PosterArt::Welcome:
        return "Welcome Poster";
    case PosterArt::FreshFruit:
        return "Fresh Fruit Poster";
    case PosterArt::BigSale:
        return "Big Sale Poster";
    }
    return "Poster";
}

Canvas paintPosterArt(PosterArt which) {
    Canvas c(192, 256);
    // Circles stay round on the portrait picture: x radii shrink by its proportions.
    const auto round = [](float r) { return Vec2{r * 256.0f / 192.0f, r}; };
    const Color paper = Color::rgb8(250, 246, 236);
    c.fill(paper);
    const Area inner{0.05f, 0.04f, 0.95f, 0.96f};
    switch (which) {
    case PosterArt::Welcome:
        c.gradient(inner, Color::rgb8(250, 150, 60), Color::rgb8(252, 214, 90));
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * engine::kPi / 6.0f;
            c.line({0.5f + 0.2f * std::cos(a) * 0.75f, 0.58f + 0.2f * std::sin(a)},
                   {0.5f + 0.3f * std::cos(a) * 0.75f, 0.58f + 0.3f * std::sin(a)}, 0.012f,
                   Color::rgb8(255, 248, 200));
        }
        // The canvas is 192 by 256, so round widens the x fraction: 0.16 becomes 0.213, and both
        // come to about 41 pixels.
        c.ellipse({0.5f, 0.58f}, round(0.16f), Color::rgb8(255, 244, 170));
        // Seven stripes of 0.9 / 7, about 0.129 each, fill the inner width exactly. Even ones are
        // red, and with an odd count both ends are red.
        for (int i = 0; i < 7; ++i) {
            const float x = inner.x0 + static_cast<float>(i) * inner.width() / 7.0f;
            c.rect({x, 0.16f, x + inner.width() / 7.0f, 0.3f},
                   i % 2 ? Color::rgb8(250, 246, 236) : Color::rgb8(206, 60, 52));
        }
        break;
    case PosterArt::FreshFruit:
        c.gradient(inner, Color::rgb8(60, 140, 70), Color::rgb8(130, 200, 100));
        c.ellipse({0.36f, 0.5f}, round(0.17f), Color::rgb8(210, 36, 40));
        // The highlights are translucent white, so they must follow the fruit they lighten.
        c.ellipse({0.31f, 0.56f}, round(0.045f), Color(1, 1, 1, 0.35f));
        c.ellipse({0.65f, 0.44f}, round(0.15f), Color::rgb8(250, 144, 30));
        c.ellipse({0.62f, 0.5f}, round(0.035f), Color(1, 1, 1, 0.3f));
        c.line({0.37f, 0.66f}, {0.4f, 0.74f}, 0.012f, Color::rgb8(92, 60, 32));
        c.polygon({{0.41f, 0.7f}, {0.56f, 0.78f}, {0.62f, 0.72f}, {0.48f, 0.67f}},
                  Color::rgb8(60, 170, 60));
        c.ellipse({0.5f, 0.24f}, {0.32f, 0.03f}, Color(0, 0, 0, 0.15f));
        break;
    case PosterArt::BigSale:
        c.rect(inner, Color::rgb8(214, 36, 44));
        {
            // The star's outline: 24 points 15 degrees apart, even ones on the outer radius 0.36
            // and odd ones on the inner 0.26, which makes twelve spikes. They are added in order
            // of angle so that the outline does not cross itself.
            std::vector<Vec2> burst;
            for (int i = 0; i < 24; ++i) {
                const float a = static_cast<float>(i) * engine::kPi / 12.0f;
                const float r = i % 2 ? 0.26f : 0.36f;
                burst.push_back({0.5f + r * std::cos(a) * 0.75f, 0.52f + r * std::sin(a)});
            }
            c.polygon(burst, Color::rgb8(252, 214, 60));
        }
        // A big per cent sign.
        c.ring({0.4f, 0.6f}, round(0.055f), 0.03f, Color::rgb8(214, 36, 44));
        // The sign uses the background's red, so it looks cut out of the yellow star. Change the
        // two colours together.
        c.ring({0.6f, 0.44f}, round(0.055f), 0.03f, Color::rgb8(214, 36, 44));
        c.line({0.62f, 0.66f}, {0.38f, 0.38f}, 0.02f, Color::rgb8(214, 36, 44));
        break;
    }
    return c;
}

/// Each poster's artwork, painted once.
const Canvas& paintPoster(PosterArt which) {
    // References into a std::map stay valid when entries are added, so the canvas returned for one
    // poster survives the painting of the next.
    static std::map<int, Canvas> art;
    auto it = art.find(static_cast<int>(which));
    if (it == art.end()) it = art.emplace(static_cast<int>(which), paintPosterArt(which)).first;
    return it->second;
}

} // namespace

engine::SpritePtr posterArt(PosterArt which) {
    // Kept apart from cached, which would start this on a square canvas. The canvas comes from
    // paintPoster, so the framed picture reuses the same painting.
    static std::map<int, engine::SpritePtr> art;
    auto it = art.find(static_cast<int>(which));
    if (it != art.end()) return it->second;
    return art.emplace(static_cast<int>(which), paintPoster(which).sprite(posterName(which)))
        .first->second;
}

engine::SpritePtr posterPicture(PosterArt which) {
    return cached(std::string(posterName(which)) + " picture", [which](Canvas& c) {
        // Hung on a wall: the frame, and the artwork in it at its own proportions.
        c.rect({0.18f, 0.04f, 0.82f, 0.96f}, Color(0, 0, 0, 0.15f), 0.01f);
        // The frame shows as an even border of 0.04 on all four sides of the artwork, over a
        // shadow offset to the right and down.
        c.rect({0.16f, 0.06f, 0.8f, 0.96f}, Color::rgb8(90, 70, 54));
        c.image(paintPoster(which), {0.2f, 0.1f, 0.76f, 0.92f});
    });
}

engine::SpritePtr tickSign() {
    return cached("Sale done", [](Canvas& c) {
        c.ellipse({0.5f, 0.5f}, {0.46f, 0.46f}, Color::rgb8(60, 180, 80));
        // The two strokes share the point 0.44, 0.34, which makes the tick's corner. Move it in
        // both lines.
        c.line({0.28f, 0.52f}, {0.44f, 0.34f}, 0.06f, Color::white());
        c.line({0.44f, 0.34f}, {0.74f, 0.7f}, 0.06f, Color::white());
    });
}

engine::SpritePtr crossSign() {
    return cached("Wrong change", [](Canvas& c) {
        c.ellipse({0.5f, 0.5f}, {0.46f, 0.46f}, Color::rgb8(220, 50, 50));
        c.line({0.32f, 0.32f}, {0.68f, 0.68f}, 0.06f, Color::white());
        c.line({0.32f, 0.68f}, {0.68f, 0.32f}, 0.06f, Color::white());
    });
}

} // namespace Vellmora::content
