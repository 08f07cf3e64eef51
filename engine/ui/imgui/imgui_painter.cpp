/*
 * Turns widget drawing calls into vertices and indices of one ImGui draw list. A shape call first
 * drops what cannot be seen, then flips its points from y up to y down with pt() or corners(),
 * packs the colour and appends to list_. Most shapes use ImDrawList's own functions, while
 * shadow() and fan() write raw triangles. reset() has to come first, since list_ is null until
 * then. The textured calls return false when the texture has no handle, and true otherwise, even
 * if nothing needed drawing.
 */
#include "engine/ui/imgui/imgui_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/imgui/font_atlas.h"

namespace engine::ui::detail {

namespace {
unsigned to8(float v) {
    return static_cast<unsigned>(std::lround(clamp01(v) * 255.0f));
}
// Limits a corner radius to half the shorter side: 30 on a 100 x 20 box becomes 10. The box must
// not be inverted, as std::clamp needs low <= high; callers reject empty rects first.
float maxRadius(const ImVec2& mn, const ImVec2& mx, float r) {
    return std::clamp(r, 0.0f, std::min(mx.x - mn.x, mx.y - mn.y) * 0.5f);
}
// A colour that passes keeps at least one step of alpha once packed: 0.002 * 255 = 0.51, which
// rounds to 1.
bool visible(Color c) {
    return c.a > 0.002f;
}
} // namespace

ImU32 toImColor(Color c) {
    return IM_COL32(to8(c.r), to8(c.g), to8(c.b), to8(c.a));
}

void ImGuiPainter::reset(ImDrawList* list, Vec2 screen, TextureBridge* bridge) {
    list_ = list;
    screen_ = screen;
    bridge_ = bridge;
}

// Null means either that there is no bridge or that the bridge gave handle 0; callers treat both
// as "cannot draw this texture".
ImTextureID ImGuiPainter::textureId(const Texture& t) const {
    if (!bridge_) return nullptr;
    const std::uint64_t h = bridge_->uiHandle(t);
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(h));
}

void ImGuiPainter::fillRect(const Rect& r, Color c, float radius) {
    if (!visible(c) || r.width <= 0 || r.height <= 0) return;
    ImVec2 mn, mx;
    corners(r, mn, mx);
    list_->AddRectFilled(mn, mx, toImColor(c), maxRadius(mn, mx, radius));
}

void ImGuiPainter::fillRectGradient(const Rect& r, Color top, Color bottom) {
    // Skipped only when both ends are invisible, so a fade from clear to solid is still drawn.
    if ((!visible(top) && !visible(bottom)) || r.width <= 0 || r.height <= 0) return;
    ImVec2 mn, mx;
    corners(r, mn, mx);
    const ImU32 t = toImColor(top), b = toImColor(bottom);
    // ImGui takes the colours clockwise from the top left, hence t, t, b, b.
    list_->AddRectFilledMultiColor(mn, mx, t, t, b, b);
}

void ImGuiPainter::strokeRect(const Rect& r, Color c, float radius, float thickness) {
    if (!visible(c) || r.width <= 0 || r.height <= 0 || thickness <= 0) return;
    ImVec2 mn, mx;
    corners(r, mn, mx);
    list_->AddRect(mn, mx, toImColor(c), maxRadius(mn, mx, radius), 0, thickness);
}

void ImGuiPainter::shadow(const Rect& r, float radius, float blur, Color c) {
    if (!visible(c) || r.width <= 0 || r.height <= 0) return;
    blur = std::max(1.0f, blur);
    ImVec2 mn, mx;
    corners(r, mn, mx);
    // A solid core inset by half the blur, and a ring fading to nothing half the blur
    // outside the shape: one band of quads instead of many stacked translucent copies.
    const float half = blur * 0.5f;
    // For a 100 x 60 rect with radius 10 and blur 20, the core is 80 x 40, ri is 0 and ro is 20,
    // so the fade ends 10 px outside the rect.
    float x0 = mn.x + half, y0 = mn.y + half, x1 = mx.x - half, y1 = mx.y - half;
    // A blur wider than the rect would turn the core inside out, so it collapses to the middle: x
    // from 0 to 10 with blur 30 gives 15 and -5, and both become 5. This also keeps the upper
    // bound of the clamp for ri from going negative.
    if (x0 > x1) x0 = x1 = (mn.x + mx.x) * 0.5f;
    if (y0 > y1) y0 = y1 = (mn.y + mx.y) * 0.5f;
    const float ri = std::clamp(radius - half, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    const float ro = ri + blur;
    constexpr int kSeg = 6;
    // Six segments need seven points per corner, so each ring has 28. The straight sides come from
    // joining one corner's last point to the next corner's first.
    constexpr int kPerCorner = kSeg + 1;
    constexpr int kN = 4 * kPerCorner;
    const ImVec2 centres[4] = {
        {x0 + ri, y0 + ri}, {x1 - ri, y0 + ri}, {x1 - ri, y1 - ri}, {x0 + ri, y1 - ri}};
    // With y down, kPi points left and 1.5 * kPi points up, so the quarter turns run clockwise on
    // screen in the same corner order as `centres`.
    const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
    const ImU32 solid = toImColor(c);
    // Same RGB with zero alpha, so the ring fades in opacity only and does not darken towards
    // black.
    const ImU32 clear = solid & ~IM_COL32_A_MASK;
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();

    // The counts must match the writes below exactly: 26 core triangles and 28 ring quads make 78
    // + 168 = 246 indices, over 56 vertices.
    list_->PrimReserve((kN - 2) * 3 + kN * 6, kN * 2);
    // Read after PrimReserve, which may restart the numbering at a new vertex offset, and before
    // PrimWriteVtx, which advances it.
    const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    ImVec2 dirs[kN];
    ImVec2 centreOf[kN];
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s < kPerCorner; ++s) {
            const float a = starts[k] + 0.5f * kPi * static_cast<float>(s) / kSeg;
            dirs[k * kPerCorner + s] = {std::cos(a), std::sin(a)};
            centreOf[k * kPerCorner + s] = centres[k];
        }
    // Inner ring first (base + 0 to 27), then the outer ring (base + 28 to 55); the index loops
    // rely on this order.
    for (int i = 0; i < kN; ++i)
        list_->PrimWriteVtx({centreOf[i].x + dirs[i].x * ri, centreOf[i].y + dirs[i].y * ri}, uv,
                            solid);
    for (int i = 0; i < kN; ++i)
        list_->PrimWriteVtx({centreOf[i].x + dirs[i].x * ro, centreOf[i].y + dirs[i].y * ro}, uv,
                            clear);
    // The core is convex, so a fan from its first vertex covers it.
    for (int i = 1; i < kN - 1; ++i) {
        list_->PrimWriteIdx(base);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    for (int i = 0; i < kN; ++i) {
        // Wraps so that point 27 joins point 0 and closes the ring.
        const int j = (i + 1) % kN;
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + j));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + kN + j));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + kN + j));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + kN + i));
    }
}

void ImGuiPainter::fillCircle(Vec2 centre, float radius, Color c) {
    if (!visible(c) || radius <= 0) return;
    // Zero segments lets ImGui choose the count from the radius.
    list_->AddCircleFilled(pt(centre), radius, toImColor(c), 0);
}

void ImGuiPainter::strokeCircle(Vec2 centre, float radius, Color c, float thickness) {
    if (!visible(c) || radius <= 0 || thickness <= 0) return;
    list_->AddCircle(pt(centre), radius, toImColor(c), 0, thickness);
}

void ImGuiPainter::polyline(const Vec2* points, int count, Color c, float thickness, bool closed) {
    if (!visible(c) || count < 2 || thickness <= 0) return;
    std::vector<ImVec2> pts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        pts[static_cast<std::size_t>(i)] = pt(points[i]);
    list_->AddPolyline(pts.data(), count, toImColor(c), closed ? ImDrawFlags_Closed : 0, thickness);
}

void ImGuiPainter::fillConvex(const Vec2* points, int count, Color c) {
    if (!visible(c) || count < 3) return;
    std::vector<ImVec2> pts(static_cast<std::size_t>(count));
    float area = 0;
    for (int i = 0; i < count; ++i)
        pts[static_cast<std::size_t>(i)] = pt(points[i]);
    for (int i = 0; i < count; ++i) {
        const ImVec2& a = pts[static_cast<std::size_t>(i)];
        const ImVec2& b = pts[static_cast<std::size_t>((i + 1) % count)];
        // Shoelace sum, twice the signed area. With y down, (0,0), (10,0), (10,10) gives +100,
        // which is clockwise on screen; a negative sum means the order must be reversed.
        area += a.x * b.y - b.x * a.y;
    }
    // ImGui's anti-aliased fill wants clockwise points (y down).
    if (area < 0) std::reverse(pts.begin(), pts.end());
    list_->AddConvexPolyFilled(pts.data(), count, toImColor(c));
}

// Draws count - 1 triangles from the centre to neighbouring rim points. The fan is not closed, so
// a full turn must repeat its first rim point at the end. rimUv is read only when there is a
// texture.
bool ImGuiPainter::fan(Vec2 centre, Vec2 centreUv, const Vec2* rim, const Vec2* rimUv, int count,
                       const Texture* texture, Color c) {
    if (!visible(c) || count < 2) return true;
    ImTextureID id = nullptr;
    if (texture) {
        id = textureId(*texture);
        if (!id) return false;
        // Must come before PrimReserve, which adds its indices to the current draw command; a
        // texture change may start a new one.
        list_->PushTextureID(id);
    }
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const ImU32 col = toImColor(c);
    list_->PrimReserve((count - 1) * 3, count + 1);
    const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    list_->PrimWriteVtx(pt(centre), texture ? ImVec2{centreUv.x, centreUv.y} : white, col);
    for (int i = 0; i < count; ++i)
        list_->PrimWriteVtx(pt(rim[i]), texture ? ImVec2{rimUv[i].x, rimUv[i].y} : white, col);
    for (int i = 0; i < count - 1; ++i) {
        list_->PrimWriteIdx(base);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    if (texture) list_->PopTextureID();
    return true;
}

bool ImGuiPainter::image(const Rect& r, const Texture& texture, Vec2 uvMin, Vec2 uvMax, Color c,
                         float radius) {
    const ImTextureID id = textureId(texture);
    // Checked before visibility, so a missing texture is reported even for an invisible tint.
    if (!id) return false;
    if (!visible(c) || r.width <= 0 || r.height <= 0) return true;
    ImVec2 mn, mx;
    corners(r, mn, mx);
    // Engine texture coordinates start at the bottom row; the screen's top edge shows v max.
    const ImVec2 uvTopLeft{uvMin.x, uvMax.y}, uvBottomRight{uvMax.x, uvMin.y};
    const float rad = maxRadius(mn, mx, radius);
    if (rad > 0)
        list_->AddImageRounded(id, mn, mx, uvTopLeft, uvBottomRight, toImColor(c), rad);
    else
        list_->AddImage(id, mn, mx, uvTopLeft, uvBottomRight, toImColor(c));
    return true;
}

// Corners and texture coordinates are paired by index and passed on in the caller's order; unlike
// image(), no v flip is applied here.
bool ImGuiPainter::imageQuad(const Vec2 q[4], const Texture& texture, const Vec2 uvs[4], Color c) {
    const ImTextureID id = textureId(texture);
    if (!id) return false;
    if (!visible(c)) return true;
    list_->AddImageQuad(id, pt(q[0]), pt(q[1]), pt(q[2]), pt(q[3]), {uvs[0].x, uvs[0].y},
                        {uvs[1].x, uvs[1].y}, {uvs[2].x, uvs[2].y}, {uvs[3].x, uvs[3].y},
                        toImColor(c));
    return true;
}

void ImGuiPainter::text(Vec2 topLeft, std::string_view s, float pixelSize, bool bold, Color c) {
    // Written as a negated comparison so that a NaN size is rejected too.
    if (!visible(c) || s.empty() || !(pixelSize > 0.5f)) return;
    ImFont* f = pickFont(pixelSize, bold);
    list_->AddText(f, pixelSize, pt(topLeft), toImColor(c), s.data(), s.data() + s.size());
}

void ImGuiPainter::pushClip(const Rect& r) {
    ImVec2 mn, mx;
    corners(r, mn, mx);
    // `true` intersects with the clip already in force, so a nested clip can only shrink the
    // visible area. Each push needs one popClip().
    list_->PushClipRect(mn, mx, true);
}

void ImGuiPainter::popClip() {
    list_->PopClipRect();
}

} // namespace engine::ui::detail
