// The rentable store on Main Street: a hollow shell the player walks into through a
// doorway in the middle of its front, with a shop window on each side. Its interior is
// a trigger volume tagged "Shop" (placed fittings become its children), its inner wall
// faces are colliders tagged "Wall" (posters hang on them), and empty anchors mark
// where the door, the sign, the keys and the light go.
#include <vector>

#include "content/town/shell.h"
#include "content/town/town_parts.h"
#include "content/town/town_plan_lookup.h"
#include "engine/physics/box_collider.h"
#include "engine/render/ambient_occluder.h"

namespace Vellmora::town {

using engine::Transform;
using engine::Vec3;

namespace {

constexpr float kSill = kFloorTop + 0.6f;
constexpr float kWindowTop = kFloorTop + 2.6f;
constexpr float kSignHeight = 3.45f;

/// Frame bars round a shop window, with a mullion in the middle.
void shopWindowFrame(Blocks& b, Transform* fr, const Face& front, const Hole& h,
                     engine::MaterialPtr trim) {
    const float bar = 0.1f, out = 0.05f, uc = (h.u0 + h.u1) * 0.5f, w = h.u1 - h.u0;
    b.box(fr, "Window frame", front.at(uc, h.top + bar * 0.5f, out * 0.5f),
          front.size(w + 2 * bar, bar, out), trim, Body::Visual);
    b.box(fr, "Window sill", front.at(uc, h.bottom - bar * 0.5f, 0.06f),
          front.size(w + 2 * bar + 0.1f, bar, 0.12f), trim, Body::Visual);
    for (float u : {h.u0 - bar * 0.5f, h.u1 + bar * 0.5f, uc})
        b.box(fr, "Window frame", front.at(u, (h.bottom + h.top) * 0.5f, out * 0.5f),
              front.size(u == uc ? 0.07f : bar, h.top - h.bottom, out), trim, Body::Visual);
}

} // namespace

void buildStore(TownBuild& t) {
    Blocks& b = t.blocks;
    const Building& bld = buildingWithRole(Role::Store);
    const Frame f = frameOf(bld);
    const float w = f.width, d = f.depth, h = bld.height, th = kWallThickness,
                door = kStoreDoorWidth;

    // The store's own object is unturned, so that its interior (and everything placed
    // in it) keeps world axes; the shell is built in the building's frame.
    engine::GameObject& root = b.group(std::string(bld.name), t.root, f.center);
    engine::GameObject& shellGo = b.group("Shell", &root.transform(), {}, f.yaw);
    Transform* sh = &shellGo.transform();
    const auto wall = b.mat(Surface::Matte, bld.wall, Pattern::Plaster);
    const auto trim = b.mat(Surface::Satin, bld.trim);

    const Face front = frontFace(w, d), back = backFace(w, d), right = rightFace(w, d),
               left = leftFace(w, d);
    const float doorTop = kFloorTop + kStoreDoorHeight;
    const std::vector<Hole> windows = {{-w * 0.5f + 1.0f, -door * 0.5f - 0.3f, kSill, kWindowTop},
                                       {door * 0.5f + 0.3f, w * 0.5f - 1.0f, kSill, kWindowTop}};
    std::vector<Hole> frontHoles = windows;
    frontHoles.push_back({-door * 0.5f, door * 0.5f, 0, doorTop});
    const auto frontParts = hollowWall(b, sh, front, w, th, h, frontHoles, wall);
    const auto backParts = hollowWall(b, sh, back, w, th, h, {}, wall);
    const auto rightParts = hollowWall(b, sh, right, d - 2 * th, th, h, {}, wall);
    const auto leftParts = hollowWall(b, sh, left, d - 2 * th, th, h, {}, wall);
    const float acrossIn = w * 0.5f - th, alongIn = d * 0.5f - th;
    wallFaces(b, sh, front, th, frontParts, -acrossIn, acrossIn, kFloorTop);
    wallFaces(b, sh, back, th, backParts, -acrossIn, acrossIn, kFloorTop);
    wallFaces(b, sh, right, th, rightParts, -alongIn, alongIn, kFloorTop);
    wallFaces(b, sh, left, th, leftParts, -alongIn, alongIn, kFloorTop);
    // Inside: warm white walls with a dark skirting, a wooden floor, a pale ceiling.
    const auto inner = b.mat(Surface::Interior, palette::white, Pattern::Plaster),
               skirt = b.mat(Surface::Satin, palette::darkWood);
    const auto dado = b.mat(Surface::Interior, palette::sage, Pattern::Plaster);
    lining(b, sh, front, th, frontParts, -acrossIn, acrossIn, kFloorTop, inner, dado, skirt);
    lining(b, sh, back, th, backParts, -acrossIn, acrossIn, kFloorTop, inner, dado, skirt);
    lining(b, sh, right, th, rightParts, -alongIn, alongIn, kFloorTop, inner, dado, skirt);
    lining(b, sh, left, th, leftParts, -alongIn, alongIn, kFloorTop, inner, dado, skirt);

    // Floor inside the walls, and the threshold under the doorway.
    b.span(sh, "Store floor", {-acrossIn, -0.05f, -alongIn}, {acrossIn, kFloorTop, alongIn},
           b.mat(Surface::Interior, palette::shopFloor, Pattern::Wood), Body::Floor);
    b.span(sh, "Threshold", {-door * 0.5f, -0.05f, alongIn}, {door * 0.5f, kFloorTop, d * 0.5f},
           b.mat(Surface::Matte, palette::stone, Pattern::Tiles), Body::Floor);

    // Shop windows: see-through panes (solid) in dark wooden frames.
    const auto glass = b.mat(Surface::ClearGlass, palette::glass);
    for (const Hole& win : windows) {
        b.box(sh, "Shop window",
              front.at((win.u0 + win.u1) * 0.5f, (win.bottom + win.top) * 0.5f, -th * 0.5f),
              front.size(win.u1 - win.u0, win.top - win.bottom, 0.04f), glass, Body::Solid);
        shopWindowFrame(b, sh, front, win, trim);
    }
    addDoorFrame(b, sh, front, 0, 0, door, doorTop, trim);

    // A stone plinth under the windows, striped awnings over them and a planter of
    // flowers before each: the front reads as a shop from across the street.
    const auto stone = b.mat(Surface::Matte, palette::stone, Pattern::Plaster);
    const auto red = b.mat(Surface::Satin, palette::awningRed, Pattern::Fabric),
               white = b.mat(Surface::Satin, palette::white, Pattern::Fabric);
    for (const Hole& win : windows) {
        const float uc = (win.u0 + win.u1) * 0.5f, span = win.u1 - win.u0 + 0.2f;
        b.box(sh, "Plinth", front.at(uc, (kSill - 0.1f) * 0.5f, 0.02f),
              front.size(span + 0.6f, kSill - 0.1f, 0.04f), stone, Body::Visual);
        const int stripes = 8;
        for (int i = 0; i < stripes; ++i) {
            const float u = win.u0 - 0.1f + (static_cast<float>(i) + 0.5f) * span / stripes;
            // Steep enough that from the pavement one sees its stripes, not its edge.
            b.box(sh, "Awning", front.at(u, kWindowTop - 0.1f, 0.45f),
                  front.size(span / stripes, 0.04f, 1.05f), i % 2 ? red : white, Body::Visual,
                  {32, 0, 0});
        }
        const engine::Vec3 pot =
            front.at(uc + (uc < 0 ? 1.0f : -1.0f) * (span * 0.5f - 0.6f), 0, 0.45f);
        b.box(sh, "Planter", pot + engine::Vec3{0, kPavementTop + 0.22f, 0},
              front.size(0.9f, 0.44f, 0.55f), stone, Body::Solid);
        b.sphere(sh, "Flowers", pot + engine::Vec3{0, kPavementTop + 0.55f, 0},
                 front.size(0.85f, 0.4f, 0.5f), b.mat(Surface::Matte, palette::rose));
    }

    // A fascia board for the sign, a flat roof with a parapet, a pale ceiling inside.
    b.box(sh, "Fascia", front.at(0, kSignHeight, 0.06f), front.size(w + 0.2f, 0.95f, 0.12f),
          b.mat(Surface::Satin, palette::moss), Body::Visual);
    b.span(sh, "Roof", {-w * 0.5f - 0.2f, h, -d * 0.5f - 0.2f},
           {w * 0.5f + 0.2f, h + 0.25f, d * 0.5f + 0.2f}, b.mat(Surface::Matte, bld.roof),
           Body::Collide);
    b.box(sh, "Parapet", front.at(0, h + 0.5f, 0.05f), front.size(w + 0.4f, 0.5f, 0.3f), trim,
          Body::Visual);
    b.span(sh, "Ceiling", {-acrossIn, h - 0.02f, -alongIn}, {acrossIn, h, alongIn}, inner,
           Body::Visual);
    for (float z : {-alongIn * 0.5f, 0.0f, alongIn * 0.5f})
        b.box(sh, "Ceiling beam", {0, h - 0.14f, z}, {2 * acrossIn, 0.24f, 0.2f}, skirt,
              Body::Visual);
    b.box(sh, "Ceiling lamp", {0, h - 0.05f, 0}, {1.4f, 0.06f, 0.5f},
          b.mat(Surface::Glow, palette::lampGlow), Body::Visual);

    // The interior volume: a little above the floor to below the ceiling, clear of
    // the wall faces.
    const float inset = 0.1f, bottom = kFloorTop + 0.05f, top = h - 0.05f;
    engine::GameObject& interior =
        b.group("Store interior", &root.transform(), {0, (bottom + top) * 0.5f, 0});
    interior.setTag("Shop");
    const Vec3 volume =
        Face{f.yaw, 0}.size(2 * (acrossIn - inset), top - bottom, 2 * (alongIn - inset));
    interior.addComponent<engine::BoxCollider>(volume).setIsTrigger(true);
    // Soft shade along the edges and in the corners of the room.
    const Vec3 room = Face{f.yaw, 0}.size(2 * acrossIn, h - kFloorTop, 2 * alongIn);
    auto& shade = interior.addComponent<engine::AmbientOccluder>(
        engine::AmbientOccluder::Shape::Room, room,
        Vec3{0, (kFloorTop + h) * 0.5f - (bottom + top) * 0.5f, 0});
    shade.strength = 0.7f;
    shade.reach = 0.8f;

    // Anchors; each one's forward points out of the front, to the street.
    content::TownAnchors& a = t.anchors;
    a.storeRoot = &root;
    a.storeInterior = &interior;
    a.storeDoorway = &b.group("Store doorway", sh, front.at(-door * 0.5f, kFloorTop, -kHingeInset));
    a.storeSignAnchor = &b.group("Store sign", sh, front.at(0, kSignHeight, 0.13f));
    // The for-rent board (up to 0.6 m wide, 6 cm thick) hangs in front of the door post
    // on the window side, clear of the doorway and standing out past the jamb and the
    // window frame, so that it reads whole from the pavement.
    a.storeKeysAnchor = &b.group(
        "Store keys", sh, front.at(door * 0.5f + 0.3f, kFloorTop + 1.45f, kDoorJambDepth + 0.05f));
    a.storeLightAnchor = &b.group("Store light", sh, {0, h - 0.4f, 0});

    // Deliveries land in the middle of the alley beside the store.
    const Strip& alley = kAlley;
    a.deliveryPoint = &b.group(
        "Delivery point", t.root,
        {(alley.minX + alley.maxX) * 0.5f, kPavementTop, (alley.minZ + alley.maxZ) * 0.5f});
}

} // namespace Vellmora::town
