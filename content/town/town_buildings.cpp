// The solid buildings of the town: homes with a doorway each, the café and the town
// hall. Each is built in its own frame (see facade.h) from a few solid boxes round a
// porch cut into the front, with windows, a door frame and a pitched roof.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/town/facade.h"
#include "content/town/town_parts.h"
#include "engine/render/text_mesh.h"

namespace Vellmora::town {

using engine::Transform;
using engine::Vec3;

namespace {

/// Window bays along a front `width` wide: centres, evenly spread.
std::vector<float> bays(float width) {
    const int n = std::max(2, static_cast<int>((width - 0.6f) / 2.8f));
    std::vector<float> u;
    for (int i = 0; i < n; ++i)
        u.push_back(-width * 0.5f + (static_cast<float>(i) + 0.5f) * width / static_cast<float>(n));
    return u;
}

struct Opening {
    float u = 0;      ///< centre along the front
    float width = 0;  ///< clear width
    float height = 0; ///< clear height above the step
    float depth = 0;  ///< how far the porch reaches into the building
};

/// The solid body of a building: four boxes round a porch in the front, and its step.
void solidBody(Blocks& b, Transform* frame, const Frame& f, float eaves, const Opening& door,
               engine::MaterialPtr wall, engine::MaterialPtr step) {
    const float w = f.width * 0.5f, d = f.depth * 0.5f, back = d - door.depth;
    const float left = door.u - door.width * 0.5f, right = door.u + door.width * 0.5f;
    const float top = kFloorTop + door.height;
    b.span(frame, "Body", {-w, 0, -d}, {w, eaves, back}, wall, Body::Solid);
    b.span(frame, "Body", {-w, 0, back}, {left, eaves, d}, wall, Body::Solid);
    b.span(frame, "Body", {right, 0, back}, {w, eaves, d}, wall, Body::Solid);
    b.span(frame, "Body", {left, top, back}, {right, eaves, d}, wall, Body::Solid);
    b.span(frame, "Door step", {left, -0.05f, back}, {right, kFloorTop, d}, step, Body::Floor);
}

void chimney(Blocks& b, Transform* frame, const Frame& f, float eaves, float rise,
             engine::Color color) {
    const float x = f.width * 0.5f - 1.4f, z = -f.depth * 0.22f;
    b.span(frame, "Chimney", {x - 0.35f, eaves + rise * 0.3f, z - 0.35f},
           {x + 0.35f, eaves + rise + 0.6f, z + 0.35f},
           b.mat(Surface::Matte, color, Pattern::Brick), Body::Visual);
}

/// World text on a front, readable from the street.
void frontSign(Blocks& b, Transform* frame, const Face& face, float height,
               const std::string& words, float size, engine::Color color) {
    engine::GameObject& go =
        b.group("Sign " + words, frame, face.at(0, height, 0.12f), face.yaw + 180.0f);
    auto& text = go.addComponent<engine::TextMesh>(words, size);
    text.color = color;
}

void sideWindows(Blocks& b, Transform* frame, const Frame& f, float eaves, const WindowLook& look) {
    if (f.depth < 6.0f) return;
    // Upstairs only: the ground floors of neighbours mostly face each other closely.
    for (const Face& face : {rightFace(f.width, f.depth), leftFace(f.width, f.depth)})
        addWindow(b, frame, face, 0, eaves >= 5.0f ? eaves - 2.0f : 1.0f, 1.0f, 1.2f, look);
}

/// A home: a front door in one of its bays, windows in the others and upstairs.
void home(TownBuild& t, const Building& bld, int index) {
    Blocks& b = t.blocks;
    const Frame f = frameOf(bld);
    engine::GameObject& root = b.group(std::string(bld.name), t.root, f.center, f.yaw);
    Transform* fr = &root.transform();
    // Every other home is of painted brick, the rest rendered.
    const auto wall =
        b.mat(Surface::Matte, bld.wall, index % 2 == 0 ? Pattern::Brick : Pattern::Plaster);
    const auto trim = b.mat(Surface::Satin, bld.trim);

    const std::vector<float> slots = bays(f.width);
    const std::size_t doorSlot = index % 3 == 1 ? slots.size() - 1 : 0;
    const Opening door{slots[doorSlot], kHomeDoorWidth, kHomeDoorHeight, kHomePorchDepth};
    solidBody(b, fr, f, bld.height, door, wall,
              b.mat(Surface::Matte, palette::stone, Pattern::Tiles));
    // The porch's inside is darker than the front, so the doorway reads from afar.
    const float d = f.depth * 0.5f;
    b.box(fr, "Porch back", {door.u, kFloorTop + door.height * 0.5f, d - door.depth + 0.01f},
          {door.width, door.height, 0.02f}, b.mat(Surface::Matte, palette::porch), Body::Visual);
    const Face front = frontFace(f.width, f.depth);
    addDoorFrame(b, fr, front, door.u, 0, door.width, kFloorTop + door.height, trim);

    // Shutters (in the roof's colour) upstairs on every third house.
    const WindowLook look{trim, b.mat(Surface::Glass, palette::windowGlass), true, nullptr};
    WindowLook upper = look;
    upper.sill = false;
    if (index % 3 == 0) upper.shutters = b.mat(Surface::Satin, bld.roof);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i != doorSlot) addWindow(b, fr, front, slots[i], 1.0f, 1.1f, 1.35f, look);
        if (bld.height >= 5.0f)
            addWindow(b, fr, front, slots[i], bld.height - 2.0f, 1.1f, 1.25f, upper);
    }
    WindowLook side = upper;
    side.shutters = nullptr;
    sideWindows(b, fr, f, bld.height, side);
    const float rise = addGableRoof(b, fr, f.width, f.depth, bld.height, wall,
                                    b.mat(Surface::Satin, bld.roof, Pattern::RoofTiles));
    chimney(b, fr, f, bld.height, rise, index % 2 ? palette::terracotta : palette::stone);

    // The hinge at the left edge of the opening (the leaf spans along +x), on the step.
    engine::GameObject& hinge = b.group("Doorway " + std::string(bld.name), fr,
                                        {door.u - door.width * 0.5f, kFloorTop, d - kHingeInset});
    engine::GameObject& outside = b.group("Door target " + std::string(bld.name), fr,
                                          {door.u, kPavementTop, d + kDoorTargetDistance});
    t.anchors.houseDoorways.push_back(&hinge);
    t.anchors.houseDoorTargets.push_back(&outside);
}

/// A fixed door leaf (the buildings nobody goes into), closing a porch.
void fixedDoor(Blocks& b, Transform* fr, const Frame& f, const Opening& door, engine::Color color) {
    b.box(fr, "Door", {door.u, kFloorTop + door.height * 0.5f, f.depth * 0.5f - door.depth + 0.05f},
          {door.width, door.height, 0.08f}, b.mat(Surface::Satin, color), Body::Visual);
}

void cafe(TownBuild& t, const Building& bld) {
    Blocks& b = t.blocks;
    const Frame f = frameOf(bld);
    engine::GameObject& root = b.group(std::string(bld.name), t.root, f.center, f.yaw);
    Transform* fr = &root.transform();
    const auto wall = b.mat(Surface::Matte, bld.wall, Pattern::Plaster);
    const auto trim = b.mat(Surface::Satin, bld.trim);
    const Opening door{-f.width * 0.5f + 1.6f, kHomeDoorWidth, kHomeDoorHeight, 0.4f};
    solidBody(b, fr, f, bld.height, door, wall,
              b.mat(Surface::Matte, palette::stone, Pattern::Tiles));
    fixedDoor(b, fr, f, door, palette::darkWood);
    const Face front = frontFace(f.width, f.depth);
    addDoorFrame(b, fr, front, door.u, 0, door.width, kFloorTop + door.height, trim);
    // A wide café window, a striped awning over the pavement and the name above it.
    const WindowLook look{trim, b.mat(Surface::Glass, palette::windowGlass), true, nullptr};
    addWindow(b, fr, front, 1.2f, 0.8f, 4.4f, 1.7f, look);
    const auto red = b.mat(Surface::Satin, palette::awningRed, Pattern::Fabric),
               white = b.mat(Surface::Satin, palette::white, Pattern::Fabric);
    for (int i = 0; i < 8; ++i) {
        const float u = -f.width * 0.5f + 0.5f + static_cast<float>(i);
        b.box(fr, "Awning", front.at(u, 2.95f, 0.8f), front.size(1.0f, 0.05f, 1.7f),
              i % 2 ? red : white, Body::Visual, {16, 0, 0});
    }
    frontSign(b, fr, front, 3.75f, "CAFE", 0.7f, palette::darkWood);
    WindowLook upper = look;
    upper.sill = false;
    for (float u : bays(f.width))
        addWindow(b, fr, front, u, bld.height - 1.6f, 1.1f, 1.0f, upper);
    sideWindows(b, fr, f, bld.height, upper);
    const float rise = addGableRoof(b, fr, f.width, f.depth, bld.height, wall,
                                    b.mat(Surface::Satin, bld.roof, Pattern::RoofTiles));
    chimney(b, fr, f, bld.height, rise, palette::terracotta);
}

void townHall(TownBuild& t, const Building& bld) {
    Blocks& b = t.blocks;
    const Frame f = frameOf(bld);
    engine::GameObject& root = b.group(std::string(bld.name), t.root, f.center, f.yaw);
    Transform* fr = &root.transform();
    const auto wall = b.mat(Surface::Matte, bld.wall, Pattern::Plaster);
    const auto stone = b.mat(Surface::Matte, bld.trim, Pattern::Plaster);
    const Opening door{0, 2.0f, 3.0f, 0.5f};
    solidBody(b, fr, f, bld.height, door, wall, stone);
    fixedDoor(b, fr, f, door, palette::darkWood);
    const Face front = frontFace(f.width, f.depth);
    addDoorFrame(b, fr, front, door.u, 0, door.width, kFloorTop + door.height, stone);

    // Tall windows on two floors between half-columns, a cornice and a clock tower.
    const WindowLook look{b.mat(Surface::Satin, palette::white),
                          b.mat(Surface::Glass, palette::windowGlass), true, nullptr};
    const float bay = f.width / 5.0f;
    for (int i = -2; i <= 2; ++i) {
        const float u = static_cast<float>(i) * bay;
        if (i != 0) addWindow(b, fr, front, u, 1.0f, 1.2f, 2.1f, look);
        addWindow(b, fr, front, u, 4.6f, 1.2f, 2.0f, look);
    }
    for (int i = 0; i < 4; ++i) {
        const float u = (static_cast<float>(i) - 1.5f) * bay;
        b.cylinder(fr, "Column", front.at(u, 0, 0.1f), 0.5f, bld.height - 0.6f, stone,
                   Body::Visual);
    }
    b.box(fr, "Cornice", front.at(0, bld.height - 0.3f, 0.15f),
          front.size(f.width + 0.3f, 0.6f, 0.3f), stone, Body::Visual);
    b.box(fr, "Plinth", front.at(0, 0.25f, 0.05f), front.size(f.width, 0.5f, 0.1f), stone,
          Body::Visual);
    frontSign(b, fr, front, 3.85f, "TOWN HALL", 0.55f, palette::slate);
    sideWindows(b, fr, f, bld.height, look);
    const auto roof = b.mat(Surface::Satin, bld.roof, Pattern::RoofTiles);
    const float rise = addGableRoof(b, fr, f.width, f.depth, bld.height, wall, roof, 25.0f);

    const float towerBase = bld.height + rise * 0.4f, towerTop = bld.height + rise + 2.6f;
    engine::GameObject& tower = b.group("Clock tower", fr, {0, 0, -0.4f});
    Transform* tw = &tower.transform();
    b.span(tw, "Tower", {-1.3f, towerBase, -1.3f}, {1.3f, towerTop, 1.3f}, wall, Body::Visual);
    addGableRoof(b, tw, 2.6f, 2.6f, towerTop, wall, roof, 40.0f);
    const Face towerFront = frontFace(2.6f, 2.6f);
    // The cylinder's axis turned to face the street.
    b.shape(tw, "Clock face", engine::Mesh::cylinder(), towerFront.at(0, towerTop - 1.2f, 0.04f),
            {1.6f, 0.04f, 1.6f}, b.mat(Surface::Satin, palette::white), {90, 0, 0});
    const auto hands = b.mat(Surface::Metal, palette::lampIron);
    b.box(tw, "Clock hand", towerFront.at(0, towerTop - 0.95f, 0.1f), {0.08f, 0.55f, 0.03f}, hands,
          Body::Visual);
    b.box(tw, "Clock hand", towerFront.at(0.2f, towerTop - 1.2f, 0.1f), {0.42f, 0.07f, 0.03f},
          hands, Body::Visual);
}

} // namespace

void buildBuildings(TownBuild& t) {
    int homeIndex = 0;
    for (const Building& bld : kBuildings) {
        switch (bld.role) {
        case Role::Home:
            home(t, bld, homeIndex++);
            break;
        case Role::Cafe:
            cafe(t, bld);
            break;
        case Role::Civic:
            townHall(t, bld);
            break;
        case Role::Store:
        case Role::PlayerHouse:
        case Role::Seller:
            break; // their own builders
        }
    }
}

} // namespace Vellmora::town
