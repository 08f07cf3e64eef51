#pragma once
// A small raster painter for the store's pictures: product labels, catalogue
// pictures, poster art. Shapes are drawn with smooth (one pixel) edges and blended
// over what is already there. Coordinates run from 0 to 1 across the picture, origin
// at the bottom left, y up, as textures store their rows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace Vellmora::content::paint {

/// A rectangle of the picture in its 0 to 1 coordinates.
struct Area {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    engine::Vec2 at(float u, float v) const { return {x0 + u * width(), y0 + v * height()}; }
    /// The part of this area that the unit area `inner` covers.
    Area sub(Area inner) const {
        return {x0 + inner.x0 * width(), y0 + inner.y0 * height(), x0 + inner.x1 * width(),
                y0 + inner.y1 * height()};
    }
};

engine::Color darker(engine::Color c, float amount);
engine::Color lighter(engine::Color c, float amount);

class Canvas {
public:
    Canvas(int width, int height, engine::Color background = engine::Color::clear());
    /// A canvas holding the pixels of a picture already made.
    explicit Canvas(const engine::Texture& texture);

    int width() const { return w_; }
    int height() const { return h_; }

    void fill(engine::Color c);
    /// A rectangle, with rounded corners of `radius` (in picture heights) when given.
    void rect(Area a, engine::Color c, float radius = 0);
    /// A rectangle shading from `bottom` to `top`.
    void gradient(Area a, engine::Color bottom, engine::Color top);
    void ellipse(engine::Vec2 centre, engine::Vec2 radii, engine::Color c);
    /// An ellipse's outline `thickness` wide (in picture heights), centred on it.
    void ring(engine::Vec2 centre, engine::Vec2 radii, float thickness, engine::Color c);
    /// A filled polygon (any winding; self-crossing ones fill even-odd).
    void polygon(const std::vector<engine::Vec2>& points, engine::Color c);
    /// A stroke with round ends, `radius` (in picture heights) either side of a-b.
    void line(engine::Vec2 a, engine::Vec2 b, float radius, engine::Color c);
    /// Another canvas scaled into `a` (bilinear), blended over this one.
    void image(const Canvas& source, Area a);

    /// The straight-alpha colour of a pixel (x right, y up).
    engine::Color pixel(int x, int y) const;

    engine::TexturePtr texture(const std::string& name) const;
    engine::SpritePtr sprite(const std::string& name) const;

private:
    /// Blends `c` at pixel coverage given by `coverage(px, py)` over the pixels of the
    /// box [x0, x1] x [y0, y1] (picture units); `coverage` gets pixel-centre
    /// coordinates in pixels.
    template <class Coverage>
    void shade(float x0, float y0, float x1, float y1, engine::Color c, Coverage coverage);
    void blend(int x, int y, engine::Color c, float coverage);
    engine::Color sample(float u, float v) const;

    int w_, h_;
    std::vector<engine::Color> px_;
};

} // namespace Vellmora::content::paint
