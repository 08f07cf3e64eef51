/*
 * Builds the street scene behind the menu out of simple meshes and keeps its camera swaying. The
 * street runs along x at z 0, the buildings stand on the positive z side and the camera looks at
 * them from z -11. buildMenuBackdrop sets the fog and the sun, lays the ground, then calls the
 * helpers for houses, shop, trees and lamps, which create a root object and hang the parts under
 * it in local coordinates. Last it creates the camera and fills in the fields that MenuCameraDrift
 * reads on each update.
 */
#include "content/menu/menu_backdrop.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "content/town/town_plan.h"
#include "engine/core/engine.h"
#include "engine/core/tags.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace Vellmora::content {

namespace pal = town::palette;
using engine::Color;
using engine::Vec3;

// Works the position out from the absolute time instead of adding small steps, so the frame rate
// has no effect and errors do not build up. With a period of 40 and a sway of 1.6 the offset is
// 1.6 at 10 s, 0 at 20 s and -1.6 at 30 s. The period must not be 0, as it is a divisor. The move
// comes before lookAt because the viewing direction depends on the new position.
void MenuCameraDrift::onUpdate() {
    const float t = engine::Time::time();
    const float s = std::sin(t * 2.0f * std::numbers::pi_v<float> / period);
    transform().setPosition(basePosition + Vec3{s * sway, 0, 0});
    transform().lookAt(lookAt);
}

namespace {

/// A gable roof: a triangular prism over x -0.5..0.5, y 0..1 (ridge along z at the
/// top), z -0.5..0.5. Each face has its own vertices, so the normals come out flat.
engine::MeshPtr roofPrism() {
    // Built on the first call and then shared by every roof; the scale given to each object sets
    // the real width, height and depth.
    static const engine::MeshPtr mesh = [] {
        const Vec3 l0{-0.5f, 0, -0.5f}, r0{0.5f, 0, -0.5f}, t0{0, 1, -0.5f};
        const Vec3 l1{-0.5f, 0, 0.5f}, r1{0.5f, 0, 0.5f}, t1{0, 1, 0.5f};
        std::vector<Vec3> v;
        std::vector<std::uint32_t> idx;
        // Adds three fresh vertices and their indices. The first call yields indices 0, 1, 2 and
        // the second 3, 4, 5, so no corner is shared between triangles.
        auto tri = [&](Vec3 a, Vec3 b, Vec3 c) {
            const auto n = static_cast<std::uint32_t>(v.size());
            v.insert(v.end(), {a, b, c});
            idx.insert(idx.end(), {n, n + 1, n + 2});
        };
        // Splits along the diagonal from a to c, so the corners must be given in order round the
        // edge; a crossed order would fold the face.
        auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
            tri(a, b, c);
            tri(a, c, d);
        };
        // Clockwise seen from outside.
        tri(l0, t0, r0);      // front gable
        tri(r1, t1, l1);      // back gable
        quad(l0, l1, t1, t0); // left slope
        quad(r0, t0, t1, r1); // right slope
        quad(l0, r0, r1, l1); // underside
        // Normals and texture coordinates are passed empty. The two gables and three quads make 8
        // triangles, so 24 vertices.
        auto m = std::make_shared<engine::Mesh>(std::move(v), std::vector<Vec3>{},
                                                std::vector<engine::Vec2>{}, std::move(idx));
        m->name = "roof";
        return m;
    }();
    return mesh;
}

// Makes a new material on each call, so recolouring one part later cannot affect another of the
// same colour.
engine::MaterialPtr mat(Color c) {
    return std::make_shared<engine::Material>("Standard", c);
}

// Creates one coloured part. Position, angles and scale are local to the parent; with a null
// parent they are world values, as the street pieces use them.
engine::GameObject& shape(engine::Scene& s, engine::Transform* parent, const char* name,
                          engine::MeshPtr mesh, Color color, Vec3 pos, Vec3 scale,
                          Vec3 euler = {}) {
    engine::GameObject& g = s.createObject(name, parent);
    g.transform().setLocalPosition(pos);
    g.transform().setLocalEulerAngles(euler);
    g.transform().setLocalScale(scale);
    g.addComponent<engine::MeshRenderer>(std::move(mesh), mat(color));
    return g;
}

// The position is the box's centre and the scale its full size, which is why things that stand on
// the ground are placed at half their height.
engine::GameObject& box(engine::Scene& s, engine::Transform* parent, const char* name, Color c,
                        Vec3 pos, Vec3 scale, Vec3 euler = {}) {
    return shape(s, parent, name, engine::Mesh::box(), c, pos, scale, euler);
}

/// A house facing the street (-z): walls, a pitched roof, a door and two rows of windows.
void house(engine::Scene& s, float x, float width, float height, Color wall, Color roof,
           Color trim) {
    // The root sits at ground level in the middle of the house. With z 9 and a depth of 7 the
    // front wall is at z 5.5, the same line as the shop's.
    engine::GameObject& root = s.createObject("House");
    root.transform().setPosition({x, 0, 9});
    engine::Transform* t = &root.transform();
    const float depth = 7;
    box(s, t, "Walls", wall, {0, height / 2, 0}, {width, height, depth});
    // The roof's base rests on top of the walls and overhangs them by 0.4 on each side. Its rise
    // follows the width: a house 7 wide gets 7 * 0.42 = 2.94.
    shape(s, t, "Roof", roofPrism(), roof, {0, height, 0},
          {width + 0.8f, width * 0.42f, depth + 0.8f});
    // The door's face stands 0.09 out from the wall and the frame's 0.05, so the larger frame
    // shows as a border 0.15 wide at the sides and top. Equal offsets would put both faces in one
    // plane and make them flicker.
    box(s, t, "Door", pal::darkWood, {0, 1.1f, -depth / 2 - 0.04f}, {1.1f, 2.2f, 0.1f});
    box(s, t, "DoorFrame", trim, {0, 1.15f, -depth / 2 - 0.02f}, {1.4f, 2.4f, 0.06f});
    const Color glass = Color::rgb8(120, 160, 190);
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? 1.6f : height - 1.3f;
        // On a narrow house the lower windows would run into the door. At width 4 a window's inner
        // edge is at 1.2 - 0.55 = 0.65, while the door frame reaches 0.7.
        if (row == 0 && width < 6) continue;
        for (float wx : {-width * 0.3f, width * 0.3f}) {
            box(s, t, "Window", glass, {wx, y, -depth / 2 - 0.04f}, {1.1f, 1.2f, 0.08f});
            box(s, t, "Sill", trim, {wx, y - 0.68f, -depth / 2 - 0.1f}, {1.4f, 0.12f, 0.2f});
        }
    }
}

/// The player's shop: a wide front window, a striped awning and a sign board.
void shop(engine::Scene& s, float x) {
    engine::GameObject& root = s.createObject("Shop");
    root.transform().setPosition({x, 0, 9});
    engine::Transform* t = &root.transform();
    const float w = 9, h = 5.2f, d = 7;
    box(s, t, "Walls", pal::butter, {0, h / 2, 0}, {w, h, d});
    box(s, t, "Cornice", pal::white, {0, h + 0.15f, -0.1f}, {w + 0.4f, 0.3f, d + 0.3f});
    box(s, t, "ShopWindow", Color::rgb8(150, 190, 210), {-1.6f, 1.5f, -d / 2 - 0.04f},
        {4.6f, 2.2f, 0.08f});
    box(s, t, "Door", pal::darkWood, {2.6f, 1.15f, -d / 2 - 0.04f}, {1.3f, 2.3f, 0.1f});
    // Awning stripes, tilted down towards the street.
    for (int k = 0; k < 8; ++k) {
        // Eight stripes of 1.125 cover the width of 9, and 0.5625 is half a stripe. The centres
        // run from -3.9375 to 3.9375, so the outer edges meet the walls at -4.5 and 4.5. A
        // different width needs new numbers here.
        const float sx = -w / 2 + 0.5625f + k * 1.125f;
        box(s, t, "Awning", k % 2 ? pal::white : pal::terracotta, {sx, 3.05f, -d / 2 - 0.7f},
            {1.125f, 0.08f, 1.6f}, {-18, 0, 0});
    }
    box(s, t, "SignBoard", pal::darkWood, {0, 4.2f, -d / 2 - 0.08f}, {5.2f, 0.9f, 0.12f});
    box(s, t, "SignFace", pal::cream, {0, 4.2f, -d / 2 - 0.15f}, {4.9f, 0.65f, 0.04f});
    // Crates of produce by the door.
    box(s, t, "Crate", pal::wood, {-3.6f, 0.35f, -d / 2 - 0.6f}, {0.9f, 0.7f, 0.7f});
    // The crate's top is at 0.7 and the flattened sphere is centred at 0.78, so its lower part
    // sinks in and the rest shows as a heap.
    shape(s, t, "Apples", engine::Mesh::sphere(), Color::rgb8(206, 64, 52),
          {-3.6f, 0.78f, -d / 2 - 0.6f}, {0.7f, 0.3f, 0.5f});
    box(s, t, "Crate", pal::wood, {-2.6f, 0.35f, -d / 2 - 0.6f}, {0.9f, 0.7f, 0.7f});
    shape(s, t, "Oranges", engine::Mesh::sphere(), Color::rgb8(236, 150, 48),
          {-2.6f, 0.78f, -d / 2 - 0.6f}, {0.7f, 0.3f, 0.5f});
}

// Every offset and scale is multiplied by size, so a tree keeps its proportions and its foot stays
// at the given point.
void tree(engine::Scene& s, Vec3 at, float size) {
    engine::GameObject& root = s.createObject("Tree");
    root.transform().setPosition(at);
    engine::Transform* t = &root.transform();
    shape(s, t, "Trunk", engine::Mesh::cylinder(), pal::trunk, {0, 1.2f * size, 0},
          {0.35f * size, 1.2f * size, 0.35f * size});
    shape(s, t, "Crown", engine::Mesh::sphere(), pal::foliage, {0, 3.2f * size, 0},
          {2.6f * size, 2.4f * size, 2.6f * size});
    shape(s, t, "Crown", engine::Mesh::sphere(), pal::foliageLight,
          {0.5f * size, 3.9f * size, -0.3f * size}, {1.6f * size, 1.5f * size, 1.6f * size});
}

void lamp(engine::Scene& s, Vec3 at) {
    engine::GameObject& root = s.createObject("Lamp");
    root.transform().setPosition(at);
    engine::Transform* t = &root.transform();
    shape(s, t, "Post", engine::Mesh::cylinder(), pal::slate, {0, 2, 0}, {0.14f, 2, 0.14f});
    shape(s, t, "Head", engine::Mesh::sphere(), Color::rgb8(255, 238, 200), {0, 4.1f, 0},
          {0.45f, 0.45f, 0.45f});
}

} // namespace

void buildMenuBackdrop(engine::Scene& s) {
    // The reset has to come first; after the fog calls it would undo them.
    engine::RenderSettings::reset();
    engine::RenderSettings::setFog(true);
    engine::RenderSettings::setFogColor(Color::rgb8(200, 214, 226));
    engine::RenderSettings::setFogDensity(0.012f);

    engine::GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({38, -40, 0});
    sun.addComponent<engine::Light>(engine::Light::Type::Directional, Color(1.0f, 0.94f, 0.82f),
                                    1.15f);

    // The flat pieces are layered by height so that no two tops share a plane: ground at 0, street
    // at 0.03, markings at 0.04, pavement at 0.16 and kerb at 0.18.
    box(s, nullptr, "Ground", pal::grass, {0, -0.05f, 20}, {140, 0.1f, 90});
    box(s, nullptr, "Street", pal::asphalt, {0, 0.01f, 0}, {140, 0.04f, 8});
    for (float z : {-5.2f, 5.2f}) {
        box(s, nullptr, "Pavement", pal::pavement, {0, 0.08f, z}, {140, 0.16f, 2.4f});
        // The kerb goes on the road side of each pavement: z 5.2 gives 3.95 and z -5.2 gives
        // -3.95.
        box(s, nullptr, "Kerb", pal::kerb, {0, 0.09f, z > 0 ? z - 1.25f : z + 1.25f},
            {140, 0.18f, 0.2f});
    }
    for (float x = -60; x <= 60; x += 6)
        box(s, nullptr, "Marking", pal::white, {x, 0.035f, 0}, {2.4f, 0.01f, 0.16f});

    // The x given is the centre of each building, so neighbours have to be spaced by their half
    // widths. The shop, 9 wide at -2.5, ends at 2, and the next house, 8 wide at 7, starts at 3.
    house(s, -19.5f, 7, 6.5f, pal::sage, pal::slate, pal::white);
    house(s, -12, 7, 5.5f, pal::rose, pal::terracotta, pal::white);
    shop(s, -2.5f);
    house(s, 7, 8, 7, pal::skyBlue, pal::slate, pal::white);
    house(s, 15, 6.5f, 5.5f, pal::peach, pal::terracotta, pal::cream);
    house(s, 22.5f, 7.5f, 6.5f, pal::lilac, pal::slate, pal::white);
    // A second row further back gives the town depth.
    for (int k = 0; k < 6; ++k) {
        // The loop's count must not exceed the number of colours listed here, since k indexes the
        // array directly.
        const Color walls[] = {pal::cream,  pal::peach, pal::sage,
                               pal::butter, pal::rose,  pal::skyBlue};
        engine::GameObject& g =
            box(s, nullptr, "BackHouse", walls[k], {-25.0f + k * 10.0f, 4.5f, 26}, {8, 9, 8});
        (void)g;
        // These houses have no root object, so the roof repeats the box's x and z, and its y of 9
        // is the box's height. Move both together.
        shape(s, nullptr, "BackRoof", roofPrism(), k % 2 ? pal::terracotta : pal::slate,
              {-25.0f + k * 10.0f, 9, 26}, {8.8f, 3.4f, 8.8f});
    }

    tree(s, {-8.2f, 0, 6.2f}, 0.8f);
    tree(s, {11.2f, 0, 6.4f}, 0.9f);
    tree(s, {-24, 0, 6.5f}, 1.0f);
    tree(s, {28, 0, 7}, 1.1f);
    tree(s, {-4, 0, -9}, 1.2f);
    for (float x : {-15.5f, 3.5f, 19.0f})
        lamp(s, {x, 0.16f, 4.6f});

    engine::GameObject& cam = s.createObject("Main Camera");
    cam.setTag(engine::Tags::MainCamera);
    engine::Camera& c = cam.addComponent<engine::Camera>();
    c.fieldOfView = 50;
    c.farClipPlane = 300;
    MenuCameraDrift& drift = cam.addComponent<MenuCameraDrift>();
    // Both points default to the origin, so they must be set here before the first update uses
    // them.
    drift.basePosition = {1.0f, 2.1f, -11};
    drift.lookAt = {-1.5f, 3.2f, 8};
    // Gives the camera its pose at once instead of leaving it at the origin until the first
    // update.
    cam.transform().setPosition(drift.basePosition);
    cam.transform().lookAt(drift.lookAt);
}

} // namespace Vellmora::content
