// The player's house next to the store: a hollow little house with an open doorway,
// one room downstairs and a spot for the bed against the back wall.
#include <vector>

#include "content/town/shell.h"
#include "content/town/town_parts.h"
#include "content/town/town_plan_lookup.h"
#include "engine/render/ambient_occluder.h"

namespace Vellmora::town {

using engine::Transform;

void buildPlayerHouse(TownBuild& t) {
    Blocks& b = t.blocks;
    const Building& bld = buildingWithRole(Role::PlayerHouse);
    const Frame f = frameOf(bld);
    const float w = f.width, d = f.depth, h = bld.height, th = kWallThickness;
    const float doorU = -w * 0.5f + 2.1f, door = kHomeDoorWidth,
                doorTop = kFloorTop + kHomeDoorHeight;
    const float ceiling = 3.1f;

    engine::GameObject& root = b.group(std::string(bld.name), t.root, f.center, f.yaw);
    Transform* fr = &root.transform();
    const auto wall = b.mat(Surface::Matte, bld.wall, Pattern::Brick);
    const auto trim = b.mat(Surface::Satin, bld.trim);
    const auto glass = b.mat(Surface::Glass, palette::windowGlass);

    const Face front = frontFace(w, d), back = backFace(w, d), right = rightFace(w, d),
               left = leftFace(w, d);
    const float winU = w * 0.5f - 2.0f;
    const float acrossIn = w * 0.5f - th, alongIn = d * 0.5f - th;
    const auto inner = b.mat(Surface::Interior, palette::cream, Pattern::Plaster),
               skirt = b.mat(Surface::Satin, palette::darkWood);
    const auto frontParts = hollowWall(
        b, fr, front, w, th, h, {{doorU - door * 0.5f, doorU + door * 0.5f, 0, doorTop}}, wall);
    lining(b, fr, front, th, frontParts, -acrossIn, acrossIn, kFloorTop, inner, nullptr, skirt);
    lining(b, fr, back, th, hollowWall(b, fr, back, w, th, h, {}, wall), -acrossIn, acrossIn,
           kFloorTop, inner, nullptr, skirt);
    // The side windows are real openings with panes, so the room gets some daylight.
    const std::vector<Hole> sideWindow = {{-0.6f, 0.6f, 1.1f, 2.3f}};
    for (const Face& side : {right, left})
        lining(b, fr, side, th, hollowWall(b, fr, side, d - 2 * th, th, h, sideWindow, wall),
               -alongIn, alongIn, kFloorTop, inner, nullptr, skirt);
    for (const Face& side : {right, left}) {
        b.box(fr, "Window pane", side.at(0, 1.7f, -th * 0.5f), side.size(1.2f, 1.2f, 0.04f),
              b.mat(Surface::ClearGlass, palette::glass), Body::Solid);
        addWindow(b, fr, side, 0, 1.1f, 1.2f, 1.2f, WindowLook{trim, nullptr, true, nullptr});
    }

    const WindowLook look{trim, glass, true, b.mat(Surface::Satin, bld.roof)};
    addWindow(b, fr, front, winU, 1.0f, 1.2f, 1.35f, look);
    WindowLook upper = look;
    upper.sill = false;
    for (float u : {doorU, winU})
        addWindow(b, fr, front, u, h - 2.0f, 1.1f, 1.25f, upper);
    addDoorFrame(b, fr, front, doorU, 0, door, doorTop, trim);

    b.span(fr, "House floor", {-acrossIn, -0.05f, -alongIn}, {acrossIn, kFloorTop, alongIn},
           b.mat(Surface::Interior, palette::wood, Pattern::Wood), Body::Floor);
    b.span(fr, "Threshold", {doorU - door * 0.5f, -0.05f, alongIn},
           {doorU + door * 0.5f, kFloorTop, d * 0.5f},
           b.mat(Surface::Matte, palette::stone, Pattern::Tiles), Body::Floor);
    // The upper floor is not entered: a ceiling, and the storey above it is solid.
    b.span(fr, "Upstairs", {-acrossIn, ceiling, -alongIn}, {acrossIn, h, alongIn},
           b.mat(Surface::Interior, palette::white), Body::Solid);
    // Soft shade along the room's edges and in its corners.
    auto& shade = root.addComponent<engine::AmbientOccluder>(
        engine::AmbientOccluder::Shape::Room,
        engine::Vec3{2 * acrossIn, ceiling - kFloorTop, 2 * alongIn},
        engine::Vec3{0, (kFloorTop + ceiling) * 0.5f, 0});
    shade.strength = 0.5f;
    shade.reach = 0.5f;
    addGableRoof(b, fr, w, d, h, wall, b.mat(Surface::Satin, bld.roof, Pattern::RoofTiles));

    // A rug and a small table; the bed itself is someone else's.
    b.span(fr, "Rug", {-1.6f, kFloorTop, -1.2f}, {0.6f, kFloorTop + 0.01f, 0.8f},
           b.mat(Surface::Matte, palette::rose), Body::Visual);
    b.span(fr, "Table", {-acrossIn + 0.2f, kFloorTop, -0.2f},
           {-acrossIn + 1.0f, kFloorTop + 0.75f, 0.8f}, b.mat(Surface::Satin, palette::wood),
           Body::Solid);

    // The bed stands against the back wall on the far side from the door: its spot is
    // the middle of a 1 x 2 m bed on the floor, facing from the head to the foot.
    t.anchors.bedSpot =
        &b.group("Bed spot", fr, {acrossIn - 1.0f, kFloorTop, -alongIn + 1.05f}, 0.0f);
}

} // namespace Vellmora::town
