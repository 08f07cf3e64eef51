/*
 * Builds a wall with openings out of solid boxes and finishes its inner side. HollowWall cuts the
 * wall into rectangles and returns them; wallFaces and lining take that list, with the same face
 * and thickness, and clip it to one room's range and floor.
 */
#include "content/town/shell.h"

#include <algorithm>

namespace Vellmora::town {

// Sweeps from left to right. A wall 6 long and 3 high with a door from 1 to 2, 2.1 high, gives
// full parts from -3 to 1 and 2 to 3, and a piece above the door from 2.1 to 3. Holes must not
// overlap along u, since each gets its own strips below and above.
std::vector<WallPart> hollowWall(Blocks& b, engine::Transform* frame, const Face& face,
                                 float length, float thickness, float height,
                                 std::vector<Hole> holes, engine::MaterialPtr material) {
    std::sort(holes.begin(), holes.end(), [](const Hole& a, const Hole& c) { return a.u0 < c.u0; });
    std::vector<WallPart> parts;
    float cursor = -length * 0.5f;
    for (const Hole& h : holes) {
        if (h.u0 > cursor) parts.push_back({cursor, h.u0, 0, height});
        if (h.bottom > 0) parts.push_back({h.u0, h.u1, 0, h.bottom});
        if (h.top < height) parts.push_back({h.u0, h.u1, h.top, height});
        // Never moves back, even if a hole ends before an earlier one.
        cursor = std::max(cursor, h.u1);
    }
    if (cursor < length * 0.5f) parts.push_back({cursor, length * 0.5f, 0, height});
    for (const WallPart& p : parts)
        b.box(frame, "Wall", face.at((p.u0 + p.u1) * 0.5f, (p.v0 + p.v1) * 0.5f, -thickness * 0.5f),
              face.size(p.u1 - p.u0, p.v1 - p.v0, thickness), material, Body::Solid);
    return parts;
}

int wallFaces(Blocks& b, engine::Transform* frame, const Face& face, float thickness,
              const std::vector<WallPart>& parts, float uMin, float uMax, float floor) {
    int made = 0;
    for (const WallPart& p : parts) {
        const float u0 = std::max(p.u0, uMin), u1 = std::min(p.u1, uMax);
        const float v0 = std::max(p.v0, floor), v1 = p.v1;
        // Slivers narrower than a poster are not worth a collider.
        if (u1 - u0 < 0.25f || v1 - v0 < 0.25f) continue;
        // Centred on the inner surface, so 0.03 stands into the room, in front of the lining and
        // dado but behind the skirting.
        engine::GameObject& go =
            b.collider(frame, "Wall face", face.at((u0 + u1) * 0.5f, (v0 + v1) * 0.5f, -thickness),
                       {u1 - u0, v1 - v0, 0.06f}, {0, face.yaw, 0});
        go.setTag("Wall");
        ++made;
    }
    return made;
}

void lining(Blocks& b, engine::Transform* frame, const Face& face, float thickness,
            const std::vector<WallPart>& parts, float uMin, float uMax, float floor,
            const engine::MaterialPtr& upper, const engine::MaterialPtr& lower,
            const engine::MaterialPtr& skirting) {
    for (const WallPart& p : parts) {
        const float u0 = std::max(p.u0, uMin), u1 = std::min(p.u1, uMax);
        const float v0 = std::max(p.v0, floor), v1 = p.v1;
        if (u1 <= u0 || v1 <= v0) continue;
        const auto board = [&](const char* name, float lo, float hi, const engine::MaterialPtr& m,
                               float proud) {
            if (hi - lo > 0.01f)
                b.box(frame, name,
                      face.at((u0 + u1) * 0.5f, (lo + hi) * 0.5f, -thickness - proud * 0.5f),
                      face.size(u1 - u0, hi - lo, proud), m, Body::Visual);
        };
        // Below the dado rail the lower material, above it the upper one.
        const float rail = lower ? std::clamp(floor + kDadoHeight, v0, v1) : v0;
        board("Lining", rail, v1, upper, 0.02f);
        if (lower) board("Dado", v0, rail, lower, 0.025f);
        // Only parts that reach the floor get a skirting, so none crosses a doorway. It is the
        // deepest board and covers the foot of the others.
        if (skirting && p.v0 <= floor) board("Skirting", floor, floor + 0.14f, skirting, 0.035f);
    }
}

} // namespace Vellmora::town
