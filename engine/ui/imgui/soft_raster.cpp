/*
 * Draws ImGui's triangles into a float RGB buffer and rounds it to RGBA8 at the end.
 * rasterizeDrawData() walks lists and commands in order, because each triangle blends over what is
 * already there. triangle() tests pixel centres against the three edges, interpolates colour and
 * texture coordinates from the same edge values, and multiplies by an AtlasView sample when the
 * command uses the font atlas.
 */
#include "engine/ui/imgui/soft_raster.h"

#include <algorithm>
#include <cmath>

namespace engine::ui::detail {

namespace {

// No alpha, as the background counts as opaque. Floats avoid a rounding error at each blend.
struct Pixel {
    float r, g, b;
};

struct Texel {
    float r, g, b, a;
};

// Borrowed RGBA pixels, four bytes each; the atlas keeps ownership.
struct AtlasView {
    const unsigned char* px = nullptr;
    int w = 0, h = 0;
    Texel sample(float u, float v) const {
        // Bilinear, clamped at the edges.
        const float x =
            std::clamp(u * static_cast<float>(w) - 0.5f, 0.0f, static_cast<float>(w - 1));
        // Texel centres sit at half coordinates, hence the -0.5: with h = 4, v = 0.5 gives 1.5, an
        // even mix of rows 1 and 2.
        const float y =
            std::clamp(v * static_cast<float>(h) - 0.5f, 0.0f, static_cast<float>(h - 1));
        const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
        // On the last column or row the neighbour is the texel itself, which keeps the reads
        // inside the atlas.
        const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        auto at = [&](int xx, int yy, int ch) {
            return static_cast<float>(
                       px[(static_cast<std::size_t>(yy) * static_cast<std::size_t>(w) +
                           static_cast<std::size_t>(xx)) *
                              4 +
                          static_cast<std::size_t>(ch)]) /
                   255.0f;
        };
        Texel t{};
        float* out = &t.r;
        for (int ch = 0; ch < 4; ++ch) {
            const float top = at(x0, y0, ch) * (1 - fx) + at(x1, y0, ch) * fx;
            const float bottom = at(x0, y1, ch) * (1 - fx) + at(x1, y1, ch) * fx;
            out[ch] = top * (1 - fy) + bottom * fy;
        }
        return t;
    }
};

Texel unpack(ImU32 c) {
    return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f};
}

// Twice the signed area of a, b and the point. With y down it is positive when the point lies to
// the right of a to b, so a point inside a clockwise triangle gets three positive values.
float edge(const ImVec2& a, const ImVec2& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

/// Shared edges belong to exactly one of the two triangles that have them, so
/// translucent fills show no seams.
bool owns(const ImVec2& a, const ImVec2& b) {
    // Neighbours of equal winding walk a shared edge in opposite directions, and reversing an edge
    // flips this answer: (10,0) to (10,20) is owned, (10,20) to (10,0) is not. In a clockwise
    // triangle the right and bottom edges are the owned ones.
    return b.y > a.y || (b.y == a.y && b.x < a.x);
}

struct Target {
    std::vector<Pixel>& px;
    int w, h;
};

void triangle(Target& t, const ImDrawVert& va, const ImDrawVert& vb, const ImDrawVert& vc,
              const ImVec4& clip, const AtlasView* atlas) {
    const ImDrawVert* v[3] = {&va, &vb, &vc};
    float area = edge(v[0]->pos, v[1]->pos, v[2]->pos.x, v[2]->pos.y);
    // A triangle without area covers no pixel, and area is a divisor below.
    if (std::fabs(area) < 1e-9f) return;
    // Makes the winding clockwise so that one sign test serves both cases. Whole vertices are
    // swapped, so colours and texture coordinates stay with their positions.
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    // The bounding box is cut to both the clip rect and the target, which keeps the pixel index
    // below in range.
    const float minX = std::max({clip.x, 0.0f, std::min({v[0]->pos.x, v[1]->pos.x, v[2]->pos.x})});
    const float maxX = std::min(
        {clip.z, static_cast<float>(t.w), std::max({v[0]->pos.x, v[1]->pos.x, v[2]->pos.x})});
    const float minY = std::max({clip.y, 0.0f, std::min({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y})});
    const float maxY = std::min(
        {clip.w, static_cast<float>(t.h), std::max({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y})});
    if (minX >= maxX || minY >= maxY) return;
    const Texel c[3] = {unpack(v[0]->col), unpack(v[1]->col), unpack(v[2]->col)};
    // Flag n belongs to the edge opposite vertex n, the same pairing as w0 to w2.
    const bool own0 = owns(v[1]->pos, v[2]->pos), own1 = owns(v[2]->pos, v[0]->pos),
               own2 = owns(v[0]->pos, v[1]->pos);
    const int x0 = static_cast<int>(std::floor(minX)), x1 = static_cast<int>(std::ceil(maxX));
    const int y0 = static_cast<int>(std::floor(minY)), y1 = static_cast<int>(std::ceil(maxY));
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The clip range is half open and tested at the pixel centre, so two clip rects that touch
        // never both claim a pixel.
        if (py < clip.y || py >= clip.w) continue;
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            if (px < clip.x || px >= clip.z) continue;
            const float w0 = edge(v[1]->pos, v[2]->pos, px, py);
            const float w1 = edge(v[2]->pos, v[0]->pos, px, py);
            const float w2 = edge(v[0]->pos, v[1]->pos, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
            // Barycentric weights: they add up to 1, and b0 is 1 at v[0] and 0 on the opposite
            // edge.
            const float b0 = w0 / area, b1 = w1 / area, b2 = w2 / area;
            Texel s{
                c[0].r * b0 + c[1].r * b1 + c[2].r * b2, c[0].g * b0 + c[1].g * b1 + c[2].g * b2,
                c[0].b * b0 + c[1].b * b1 + c[2].b * b2, c[0].a * b0 + c[1].a * b1 + c[2].a * b2};
            if (atlas) {
                const float u = v[0]->uv.x * b0 + v[1]->uv.x * b1 + v[2]->uv.x * b2;
                const float vv = v[0]->uv.y * b0 + v[1]->uv.y * b1 + v[2]->uv.y * b2;
                const Texel tx = atlas->sample(u, vv);
                s = {s.r * tx.r, s.g * tx.g, s.b * tx.b, s.a * tx.a};
            }
            Pixel& d = t.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.w) +
                            static_cast<std::size_t>(x)];
            // Source-over with straight alpha: 1.0 at alpha 0.25 over 0.2 gives 0.25 + 0.15 = 0.4.
            d.r = s.r * s.a + d.r * (1 - s.a);
            d.g = s.g * s.a + d.g * (1 - s.a);
            d.b = s.b * s.a + d.b * (1 - s.a);
        }
    }
}

} // namespace

std::vector<std::uint8_t> rasterizeDrawData(const ImDrawData& data, int width, int height,
                                            Color background, ImFontAtlas& atlas) {
    if (width <= 0 || height <= 0) return {};
    std::vector<Pixel> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                          Pixel{background.r, background.g, background.b});
    Target t{px, width, height};
    AtlasView view;
    {
        unsigned char* pixels = nullptr;
        // Builds the atlas first if that has not happened yet, which is why `atlas` is not const.
        atlas.GetTexDataAsRGBA32(&pixels, &view.w, &view.h);
        view.px = pixels;
    }
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList* list = data.CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // A callback command stands for a function call and has no triangles to fill.
            if (cmd.UserCallback) continue;
            const ImVec4 clip{
                cmd.ClipRect.x - data.DisplayPos.x, cmd.ClipRect.y - data.DisplayPos.y,
                cmd.ClipRect.z - data.DisplayPos.x, cmd.ClipRect.w - data.DisplayPos.y};
            const AtlasView* tex = cmd.TextureId == atlas.TexID ? &view : nullptr;
            for (unsigned e = 0; e + 2 < cmd.ElemCount; e += 3) {
                const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset + e;
                // Indices count from the command's own vertex offset, not from the start of the
                // buffer.
                const ImDrawVert* vtx = list->VtxBuffer.Data + cmd.VtxOffset;
                triangle(t, vtx[idx[0]], vtx[idx[1]], vtx[idx[2]], clip, tex);
            }
        }
    }
    std::vector<std::uint8_t> out(px.size() * 4);
    for (std::size_t i = 0; i < px.size(); ++i) {
        out[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(clamp01(px[i].r) * 255.0f));
        out[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(clamp01(px[i].g) * 255.0f));
        out[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(clamp01(px[i].b) * 255.0f));
        // Opaque, since everything was blended over an opaque background.
        out[i * 4 + 3] = 255;
    }
    return out;
}

} // namespace engine::ui::detail
